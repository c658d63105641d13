// What the handheld's own headers declare beyond a desktop Win32 header set.
// The device's headers (platform/include) declare all of it themselves; the
// check of the programs against a desktop toolchain's headers puts this file
// ahead of every source, so the same sources build for the handheld.
#pragma once
#include <windows.h>

// The caption's OK button, shown by the task bar while the window is in front.
#define WS_EX_CAPTIONOKBTN 0x80000000L

// The handheld's WinMain takes its command line as wide text.
#define WinMain wWinMain

// Entry points are looked up by wide name.
extern "C" FARPROC WINAPI GetProcAddressW(HMODULE module, LPCWSTR procName);
#undef GetProcAddress
#define GetProcAddress GetProcAddressW

// The handheld's thread priorities run 0 (time-critical) to 7 (idle).
#define THREAD_PRIORITY_ABOVE_IDLE 6
