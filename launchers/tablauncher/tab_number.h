// The tab number ALTabLauncher is started with.
#pragma once
#include <windows.h>

#define LARGEST_TAB_NUMBER 0x7FFFFFFF

// The leading decimal digits of text. Beyond the largest 32-bit signed
// number the value stays there, as the C library's conversion does on the
// handheld: no overflow, and WM_APP + n can never wrap round into the
// system's own messages.
LONG ReadTabNumber(LPCWSTR text);
