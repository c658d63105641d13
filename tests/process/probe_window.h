// What the probe's window ("window CLASS TITLE") answers besides the usual,
// for tests that send to another process.
#pragma once
#include <windows.h>

#define PROBE_ECHO (WM_APP + 1)      // answers wParam + 1
#define PROBE_DIE (WM_APP + 2)       // the process ends while handling it
#define PROBE_HANG (WM_APP + 3)      // never answers
#define PROBE_ASK_BACK (WM_APP + 4)  // sends PROBE_ECHO(wParam) to the window in lParam and answers its answer
