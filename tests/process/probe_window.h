// What the probe's window ("window CLASS TITLE") answers besides the usual,
// for tests that send to another process.
#pragma once
#include <windows.h>

// At the top of the application range, clear of the messages the main
// application's window takes (a probe window may stand in for it).
#define PROBE_ECHO (WM_APP + 0x3F01)      // answers wParam + 1
#define PROBE_DIE (WM_APP + 0x3F02)       // the process ends while handling it
#define PROBE_HANG (WM_APP + 0x3F03)      // never answers
#define PROBE_ASK_BACK (WM_APP + 0x3F04)  // sends PROBE_ECHO(wParam) to the window in lParam and answers its answer
