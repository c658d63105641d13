/*
 * Lays a scroll bar out along its `rect`, with an arrow box of `kScrollBarSize` at each end and
 * the thumb on the track between them. The thumb's size and place come from `page`, `total` and
 * `pos`. `HitTest` sorts a point into one of those parts, `Dragged` turns a thumb drag in pixels
 * back into a position, and `Paint` draws the parts.
 */
#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/control_support.h"

namespace pocket::controls {

int ScrollBar::Clamp(int wanted) const { return std::clamp(wanted, 0, MaxPos()); }

int ScrollBar::Length() const { return vertical ? rect.bottom - rect.top : rect.right - rect.left; }
int ScrollBar::TrackLength() const { return std::max(0, Length() - 2 * kScrollBarSize); }

// The thumb takes the whole track when everything fits; otherwise it is proportional and at least
// 8 pixels. For example, track 100, page 10 and total 200 give 5, which is raised to 8.
int ScrollBar::ThumbLength() const {
  if (total <= 0 || page >= total) return TrackLength();
  return std::clamp(TrackLength() * page / total, std::min(8, TrackLength()), TrackLength());
}

// Spreads the free track room over positions 0 to `MaxPos()`: room 92, pos 50 and MaxPos 100 give
// 46.
int ScrollBar::ThumbOffset() const {
  const int room = TrackLength() - ThumbLength();
  return MaxPos() == 0 ? 0 : room * pos / MaxPos();
}

ScrollBar::Part ScrollBar::HitTest(POINT point) const {
  if (!Shown() || !Contains(rect, point)) return Part::kNone;
  const int along = vertical ? point.y - rect.top : point.x - rect.left;
  // The arrow boxes are tested before the track, so `in_track` below is never negative.
  if (along < kScrollBarSize) return Part::kLineBack;
  if (along >= Length() - kScrollBarSize) return Part::kLineForward;
  const int in_track = along - kScrollBarSize;
  if (in_track < ThumbOffset()) return Part::kPageBack;
  if (in_track >= ThumbOffset() + ThumbLength()) return Part::kPageForward;
  return Part::kThumb;
}

// Maps the start position to a thumb offset, moves it by the pixels, then maps it back. Adding
// room/2 rounds to the nearest position: room 92, from 50 gives offset 46; plus 10 pixels gives
// 56, and (5600+46)/92 = 61.
int ScrollBar::Dragged(int from, int pixels) const {
  const int room = TrackLength() - ThumbLength();
  if (room <= 0) return from;
  const int from_offset = MaxPos() == 0 ? 0 : room * from / MaxPos();
  const int offset = std::clamp(from_offset + pixels, 0, room);
  return Clamp((offset * MaxPos() + room / 2) / room);
}

namespace {

// A small filled triangle pointing back (up or left) or forward (down or right).
void Arrow(HDC dc, const RECT& box, bool vertical, bool forward, bool enabled) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // The sign of `d` puts the apex on the back or forward side; the base sits half a step the other
  // way.
  const int d = forward ? 2 : -2;
  POINT points[3];
  if (vertical) {
    points[0] = {cx - 3, cy - d / 2};
    points[1] = {cx + 3, cy - d / 2};
    points[2] = {cx, cy + d};
  } else {
    points[0] = {cx - d / 2, cy - 3};
    points[1] = {cx - d / 2, cy + 3};
    points[2] = {cx + d, cy};
  }
  const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  const HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(colour));
  const HGDIOBJ old_pen = SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(colour)));
  Polygon(dc, points, 3);
  // Selecting the old pen back returns the pen made above, which is then deleted.
  DeleteObject(SelectObject(dc, old_pen));
  SelectObject(dc, old_brush);
}

}  // namespace

void ScrollBar::Paint(HDC dc) const {
  if (!Shown()) return;
  FillColour(dc, rect, COLOR_SCROLLBAR);
  const bool enabled = MaxPos() > 0;
  const RECT back = vertical ? RECT{rect.left, rect.top, rect.right, rect.top + kScrollBarSize}
                             : RECT{rect.left, rect.top, rect.left + kScrollBarSize, rect.bottom};
  const RECT forward = vertical ? RECT{rect.left, rect.bottom - kScrollBarSize, rect.right, rect.bottom}
                                : RECT{rect.right - kScrollBarSize, rect.top, rect.right, rect.bottom};
  for (const RECT& box : {back, forward}) {
    FillColour(dc, box, COLOR_BTNFACE);
    FrameColour(dc, box, COLOR_BTNSHADOW);
  }
  Arrow(dc, back, vertical, false, enabled);
  Arrow(dc, forward, vertical, true, enabled);
  // With nothing to scroll, the arrows are greyed and no thumb is drawn.
  if (!enabled) return;
  const int start = kScrollBarSize + ThumbOffset(), end = start + ThumbLength();
  const RECT thumb = vertical ? RECT{rect.left, rect.top + start, rect.right, rect.top + end}
                              : RECT{rect.left + start, rect.top, rect.left + end, rect.bottom};
  FillColour(dc, thumb, COLOR_BTNFACE);
  FrameColour(dc, thumb, COLOR_BTNSHADOW);
}

}  // namespace pocket::controls
