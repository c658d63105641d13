// Controls of a dialog (or any parent) addressed by their identifier.
#include <cwctype>
#include <string>

#include "user/window.h"

using namespace pocket::user;

// Searches only the direct children, in order, so a control inside a nested child window is not
// found, and when ids repeat the first match wins.
extern "C" HWND GetDlgItem(HWND dialog, int id) {
  const Window* w = FromHandle(dialog);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (HWND child : w->children)
    if (FromHandle(child)->id == static_cast<UINT_PTR>(id)) return child;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

extern "C" int GetDlgCtrlID(HWND control) {
  const Window* w = FromHandle(control);
  // A top-level window answers 0 even though it has an id field.
  return w && w->child() ? static_cast<int>(w->id) : 0;
}

extern "C" LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

extern "C" BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control && SetWindowTextW(control, text);
}

extern "C" UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int count) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // Even for a missing control the buffer receives an empty string when it has room.
    if (text && count > 0) text[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(control, text, count));
}

extern "C" BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  const std::wstring text =
      isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  return SetDlgItemTextW(dialog, id, text.c_str());
}

// Leading blanks are skipped; the number ends at the first non-digit, and
// one that does not fit fails.
extern "C" UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  WCHAR buffer[64];
  // A zero length cannot tell an empty control from a missing one, so GetDlgItem decides; an empty
  // control goes on and fails the digit check below.
  if (!GetDlgItemTextW(dialog, id, buffer, 64) && !GetDlgItem(dialog, id)) return 0;
  const WCHAR* p = buffer;
  while (std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (isSigned && (*p == L'-' || *p == L'+')) negative = *p++ == L'-';
  if (*p < L'0' || *p > L'9') return 0;
  uint64_t value = 0;
  // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" without a
  // sign fails; 64-bit arithmetic means limit*10+9 cannot overflow before the check.
  const uint64_t limit = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - L'0');
    if (value > limit) return 0;
  }
  if (translated) *translated = TRUE;
  // "-5" gives value 5 and returns the two's complement 0xFFFFFFFB.
  return negative ? static_cast<UINT>(-static_cast<int64_t>(value)) : static_cast<UINT>(value);
}
