// Ending the wizard: Finish keeps the user's changes, Cancel drops them, and
// both end in the shutdown sequence, which also runs when the main window is
// destroyed from outside.
#pragma once
#include <windows.h>

// At most this many close requests at the end: a main application that never
// closes costs the wizard 10 s, not its life.
#define MAX_CLOSE_REQUESTS 5

void Finish(HWND wizard);
void Cancel(HWND wizard);
void ShutDown();
