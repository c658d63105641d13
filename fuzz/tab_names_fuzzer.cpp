// Splitting the stored tab names on any text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

#include "tab_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<WCHAR> text(size / sizeof(WCHAR) + 1, 0);
  std::memcpy(text.data(), data, size / sizeof(WCHAR) * sizeof(WCHAR));
  static WCHAR names[TAB_COUNT][TAB_NAME_CHARS];
  for (auto& slot : names) std::wcscpy(slot, L"kept");
  SplitTabNames(text.data(), names);
  // Every slot stays a terminated name without a separator.
  for (const auto& slot : names) {
    const size_t length = wcsnlen(slot, TAB_NAME_CHARS);
    if (length == TAB_NAME_CHARS || std::wmemchr(slot, ALMANOR_TAB_SEPARATOR, length)) __builtin_trap();
  }
  return 0;
}
