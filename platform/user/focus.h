// Focus, activation and capture of this process's windows.
#pragma once
#include <windows.h>

namespace pocket::user {

// Drops focus, capture and activation held by a window about to go; answers
// whether it was the active window.
bool ForgetWindow(HWND window);
// Activates the owner of a window that went away, or the topmost window left.
void ActivateAfter(HWND owner);
// Key state as of the last message retrieved (GetKeyState).
void TrackKeyState(const MSG& message);
// The async state input injection keeps.
void SetAsyncKey(UINT virtualKey, bool down);

}  // namespace pocket::user
