// The scroll bars a control draws along its own right and bottom edges (what
// WS_VSCROLL and WS_HSCROLL ask for): arrows at both ends, a track and a thumb.
#pragma once
#include <windows.h>

namespace pocket::kit {

constexpr int kScrollBarSize = 11;

struct ScrollBar {
  enum class Part { kNone, kLineBack, kPageBack, kThumb, kPageForward, kLineForward };

  bool vertical = true;
  RECT rect{};  // in the control's client area; empty when the bar is not shown
  int total = 0;
  int page = 1;
  int pos = 0;

  bool Shown() const { return rect.right > rect.left && rect.bottom > rect.top; }
  int MaxPos() const { return total > page ? total - page : 0; }
  int Clamp(int wanted) const;
  Part HitTest(POINT point) const;
  // The position after the thumb, grabbed at `from`, was dragged by `pixels`.
  int Dragged(int from, int pixels) const;
  void Paint(HDC dc) const;
  // Keeps the window's standard bar (SB_VERT or SB_HORZ, as the style asks
  // for one) the same as this one, so GetScrollInfo reads it.
  void Publish(HWND window) const;

 private:
  int Length() const;
  int TrackLength() const;
  int ThumbLength() const;
  int ThumbOffset() const;
};

}  // namespace pocket::kit
