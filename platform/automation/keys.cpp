#include "automation/keys.h"

namespace pocket::automation {
namespace {

constexpr KeyName kKeys[] = {
    {"up", 0x26, false},    {"down", 0x28, false},   {"left", 0x25, false},
    {"right", 0x27, false}, {"enter", 0x0D, false},  {"escape", 0x1B, false},
    {"tab", 0x09, false},   {"space", 0x20, false},  {"backspace", 0x08, false},
    {"ctrl+q", 'Q', true},
};

}  // namespace

const KeyName* FindKey(std::string_view name) {
  for (const KeyName& key : kKeys)
    if (key.name == name) return &key;
  return nullptr;
}

std::string_view KeyNames() { return "up, down, left, right, enter, escape, tab, space, backspace, ctrl+q"; }

}  // namespace pocket::automation
