// The handheld's flat look, in one place: filled and outlined rectangles in
// system colours, grey buttons with a dark outline, arrows, a control's thin
// frame. Every control, the shell's bars and the colour chooser draw with it.
#pragma once
#include <windows.h>

namespace pocket::kit {

enum class Arrow { kUp, kDown, kLeft, kRight };

// `rect` filled with, or outlined one pixel wide in, a system colour (COLOR_*).
void FillSysColor(HDC dc, const RECT& rect, int color);
void FrameSysColor(HDC dc, const RECT& rect, int color);
// A one-pixel outline in any colour.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);
RECT Inset(const RECT& rect, int by);

// A grey button face with a one-pixel dark outline; pressed buttons are dark.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed);
// A filled triangle centred in `rect` and sized to it, grey when disabled,
// white when pressed: the arrows of up-downs and of a tab row.
void DrawArrow(HDC dc, const RECT& rect, Arrow direction, bool enabled, bool pressed);
// A small triangle (seven pixels at its base) in a system colour, its base
// beside `centre`: the marks of scroll bars, drop-down buttons and sub-menus.
void DrawSmallArrow(HDC dc, POINT centre, Arrow direction, int color);

// The client area less the thin border of WS_BORDER when the window system
// left that border in the client area; DrawFrame draws it there.
RECT InsideFrame(HWND control);
RECT DrawFrame(HWND control, HDC dc);

}  // namespace pocket::kit
