/*
 * Parses the leading decimal digits, clamped at LARGEST_TAB_NUMBER.
 */
#include "tab_number.h"

LONG ReadTabNumber(LPCWSTR text) {
  LONG number = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    LONG digit = *text - L'0';
    // Checked before multiplying, so number * 10 + digit never overflows; once clamped, it stays
    // clamped.
    number = number > (LARGEST_TAB_NUMBER - digit) / 10 ? LARGEST_TAB_NUMBER : number * 10 + digit;
  }
  return number;
}
