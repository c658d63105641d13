// Drawing shared by the common controls, the shell's bars and the colour
// chooser: the handheld's flat grey buttons with a dark outline and arrows.
#pragma once
#include <windows.h>

namespace pocket::commctrl {

enum class Arrow { kUp, kDown, kLeft, kRight };

// A grey button face with a one-pixel dark outline; pressed buttons are dark.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed);
// A filled triangle centred in `rect`, grey when disabled, white when pressed.
void DrawArrow(HDC dc, const RECT& rect, Arrow direction, bool enabled, bool pressed);
// A one-pixel outline in `color`.
void FrameRectangle(HDC dc, const RECT& rect, COLORREF color);
// The control's font, or the stock font when it has none.
HFONT FontOrDefault(HFONT font);
// Whether `point` (client coordinates) lies inside `rect`.
bool Contains(const RECT& rect, POINT point);
POINT PointOf(LPARAM lParam);

}  // namespace pocket::commctrl
