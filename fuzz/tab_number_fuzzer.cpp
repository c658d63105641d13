// Reading the tab launcher's command line on any text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tab_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<WCHAR> text(size / sizeof(WCHAR) + 1, 0);
  std::memcpy(text.data(), data, size / sizeof(WCHAR) * sizeof(WCHAR));
  // The number never leaves [0, LARGEST_TAB_NUMBER], and below that bound it
  // is exactly the leading digits' value.
  const LONG number = ReadTabNumber(text.data());
  int64_t expected = 0;
  for (const WCHAR* digit = text.data(); *digit >= L'0' && *digit <= L'9' && expected < LARGEST_TAB_NUMBER; ++digit)
    expected = expected * 10 + (*digit - L'0');
  if (number < 0 || number != (expected < LARGEST_TAB_NUMBER ? expected : LARGEST_TAB_NUMBER)) __builtin_trap();
  return 0;
}
