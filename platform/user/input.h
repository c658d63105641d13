// The one way input enters the window system: the script runner, the screen
// window and tests all come through here. Stylus points are in screen
// coordinates; the messages are posted, as the device's drivers post them.
#pragma once
#include <windows.h>

namespace pocket::user {

// WM_LBUTTONDOWN / WM_MOUSEMOVE / WM_LBUTTONUP in client coordinates to the
// window with the capture, else the window under the point. Touching a
// window of an inactive top-level window activates it first.
void StylusDown(POINT screen);
void StylusMove(POINT screen);
void StylusUp(POINT screen);

// WM_KEYDOWN / WM_KEYUP / WM_CHAR to the focus window, else the active one.
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void Char(wchar_t character);

// The device's close: WM_CLOSE posted to this program's window in front (the
// active one), never to another program's that holds the device's foreground.
void Close();

}  // namespace pocket::user
