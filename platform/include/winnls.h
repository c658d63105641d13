// National language support: the device's time format.
#pragma once
#include <windef.h>

#define WINNLSAPI extern "C"

#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400

#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008

// The device's time picture is HKEY_CURRENT_USER\ControlPanel\International,
// string "sTimeFormat" (h, hh, H, HH, m, mm, s, ss, t, tt and 'quoted'
// text); "h:mm:ss tt" when it is not set.
WINNLSAPI int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer,
                             int capacity);
#define GetTimeFormat GetTimeFormatW
