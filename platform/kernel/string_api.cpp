// The kernel's string calls.
#include <windows.h>

#include <cwctype>

// A null string sorts first and two nulls are equal; otherwise characters compare lowercased until
// they differ or both end.
extern "C" int lstrcmpiW(LPCWSTR first, LPCWSTR second) {
  if (!first || !second) return first ? 1 : (second ? -1 : 0);
  for (;; ++first, ++second) {
    const wint_t a = std::towlower(static_cast<wint_t>(*first));
    const wint_t b = std::towlower(static_cast<wint_t>(*second));
    if (a != b) return a < b ? -1 : 1;
    if (!a) return 0;
  }
}
