// HTMLToColorRef on any text: the bytes as characters, terminated.
#include <altools/colour.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<WCHAR> text(size / sizeof(WCHAR) + 1, 0);
  std::memcpy(text.data(), data, size / sizeof(WCHAR) * sizeof(WCHAR));
  COLORREF colour = 0;
  if (HTMLToColorRef(text.data(), colour)) {
    // A code it reads writes back the same, but for the case of its digits.
    WCHAR again[8];
    if (!ColorRefToHTML(colour, again, 8)) __builtin_trap();
    COLORREF reread = 0;
    if (!HTMLToColorRef(again, reread) || reread != colour) __builtin_trap();
  }
  return 0;
}
