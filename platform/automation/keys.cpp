/*
 * Maps script key names to virtual-key codes through a fixed table that is searched in order,
 * comparing names exactly. KeyNames spells out the same names by hand, so the two must change
 * together.
 */
#include "automation/keys.h"

namespace pocket::automation {
namespace {

constexpr KeyName kKeys[] = {
    {"up", VK_UP, false},         {"down", VK_DOWN, false},     {"left", VK_LEFT, false},
    {"right", VK_RIGHT, false},   {"enter", VK_RETURN, false},  {"escape", VK_ESCAPE, false},
    {"tab", VK_TAB, false},       {"space", VK_SPACE, false},   {"backspace", VK_BACK, false},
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
