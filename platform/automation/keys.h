// The keys a script can press, by name.
#pragma once
#include <windows.h>

#include <string_view>

namespace pocket::automation {

struct KeyName {
  std::string_view name;
  UINT vk;
  bool ctrl;  // held down around the key, as for an accelerator
};

// nullptr for a name that is not in the table.
const KeyName* FindKey(std::string_view name);
// "up, down, ..." for messages.
std::string_view KeyNames();

}  // namespace pocket::automation
