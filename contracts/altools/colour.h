// HTML colour codes ("#RRGGBB", red first) and colour values (red in the low byte).
#pragma once
#include <windows.h>

// True and colour set when text is exactly "#" and six hexadecimal digits;
// otherwise false and colour unchanged.
BOOL HTMLToColorRef(LPCWSTR text, COLORREF& colour);
// Writes the code in at most size - 1 characters and a terminator.
BOOL ColorRefToHTML(COLORREF colour, LPWSTR text, DWORD size);
