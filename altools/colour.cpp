/*
 * Converts between COLORREF values and "#RRGGBB" text; digits are read in either case and written
 * in upper case.
 */
#include <altools/colour.h>

namespace {

int HexDigit(WCHAR c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

BOOL HTMLToColorRef(LPCWSTR text, COLORREF& colour) {
  // Accepts exactly seven characters. For example, "#ff8000" gives RGB(255, 128, 0), while "#FF80"
  // or "#FF800000" gives FALSE.
  if (!text || text[0] != L'#') return FALSE;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    // A terminator stops at the first digit that is not hex, before any read
    // past it.
    int high = HexDigit(text[1 + 2 * i]);
    if (high < 0) return FALSE;
    int low = HexDigit(text[2 + 2 * i]);
    if (low < 0) return FALSE;
    channels[i] = high * 16 + low;
  }
  if (text[7] != L'\0') return FALSE;
  colour = RGB(channels[0], channels[1], channels[2]);
  return TRUE;
}

BOOL ColorRefToHTML(COLORREF colour, LPWSTR text, DWORD size) {
  if (!text || size == 0) return FALSE;
  static const WCHAR kDigits[] = L"0123456789ABCDEF";
  const BYTE channels[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  WCHAR code[8] = {L'#'};
  for (int i = 0; i < 3; ++i) {
    code[1 + 2 * i] = kDigits[channels[i] >> 4];
    code[2 + 2 * i] = kDigits[channels[i] & 15];
  }
  // Writes at most size - 1 characters and a terminator. With size 4 the text becomes "#FF8" and
  // the result is FALSE.
  DWORD length = size - 1 < 7 ? size - 1 : 7;
  for (DWORD i = 0; i < length; ++i) text[i] = code[i];
  text[length] = L'\0';
  return length == 7;
}
