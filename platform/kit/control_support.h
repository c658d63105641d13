// What controls share besides painting: the parent they report to, the
// background it chooses, the stylus held on a control, held parts that repeat.
#pragma once
#include <windows.h>

#include <string>

namespace pocket::kit {

// A child reports to its parent, a pop-up (a dropped list) to its owner.
HWND NotifyTarget(HWND control);
// WM_COMMAND with the control's identifier and the notification in the high word,
// to `target` or else the control's parent.
void Notify(HWND control, int code, HWND target = nullptr);
// WM_NOTIFY with `header` filled in from the control; the parent's answer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR& header);

// Asks the parent for the background brush (WM_CTLCOLORSTATIC, ...) after
// setting the default text and background colours, so the parent may change them.
HBRUSH AskBackground(HWND control, HDC dc, UINT message, int text_color, int back_color);

// The stylus held on a control: the control takes the capture on the tap and
// gives it back when the stylus is lifted. Answers whether it held it.
void HoldStylus(HWND control);
bool ReleaseStylus(HWND control);

POINT PointOf(LPARAM lParam);

// Hands a stylus message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP) to the
// control's handler for it, with the point in client coordinates; false for
// any other message. `kNoStylusMove` for a control that ignores moves.
template <class Down, class Move, class Up>
bool RouteStylus(UINT message, LPARAM lParam, Down down, Move move, Up up) {
  switch (message) {
    case WM_LBUTTONDOWN: down(PointOf(lParam)); return true;
    case WM_MOUSEMOVE: move(PointOf(lParam)); return true;
    case WM_LBUTTONUP: up(PointOf(lParam)); return true;
  }
  return false;
}
inline constexpr auto kNoStylusMove = [](POINT) {};

// A held arrow or page tap repeats: after a first pause, then faster. The
// control calls `Repeating` on WM_TIMER: true on its repeat, re-armed.
void StartRepeat(HWND control);
bool Repeating(HWND control, WPARAM timer);
void StopRepeat(HWND control);

int LineHeight(HDC dc);
// The height of a line in the control's font.
int LineHeightOf(HWND control);
std::wstring WindowText(HWND window);
bool Contains(const RECT& rect, POINT point);
LONG StyleOf(HWND window);

}  // namespace pocket::kit
