// What every standard control shares: registration, the parent it reports to,
// its font, the background its parent chooses, its frame.
#pragma once
#include <windows.h>

#include <string>

namespace pocket::controls {

// Registers a system class from a static initialiser of the control's file.
bool RegisterControlClass(LPCWSTR name, WNDPROC proc);

// A child reports to its parent, a pop-up (a dropped list) to its owner.
HWND NotifyTarget(HWND control);
// WM_COMMAND with the control's identifier and the notification in the high word,
// to `target` or else the control's parent.
void Notify(HWND control, int code, HWND target = nullptr);

// WM_SETFONT's font, else the 8-point stock font.
HFONT FontOrStock(HFONT font);
int LineHeight(HDC dc);

// Asks the parent for the background brush (WM_CTLCOLORSTATIC, ...) after
// setting the default text and background colours, so the parent may change them.
HBRUSH AskBackground(HWND control, HDC dc, UINT message, int text_colour, int back_colour);

// The client area less the thin border of WS_BORDER when the window system
// left that border in the client area; DrawFrame draws it there.
RECT InsideFrame(HWND control);
RECT DrawFrame(HWND control, HDC dc);

void FillColour(HDC dc, const RECT& rect, int colour);
void FrameColour(HDC dc, const RECT& rect, int colour);

std::wstring WindowText(HWND window);
POINT PointOf(LPARAM lparam);
bool Contains(const RECT& rect, POINT point);
LONG StyleOf(HWND window);

}  // namespace pocket::controls
