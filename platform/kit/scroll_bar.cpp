/*
 * Geometry and painting for a scroll bar the control draws itself, derived from rect, total, page
 * and pos. HitTest, Dragged and Paint all use the same track, thumb length and thumb offset, so
 * the tappable parts match the painted ones. Publish copies the same numbers into the window's
 * standard bar.
 */
#include "kit/scroll_bar.h"

#include <algorithm>

#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::kit {

// The position is kept within 0..MaxPos, which is 0 whenever a page shows everything.
int ScrollBar::Clamp(int wanted) const { return std::clamp(wanted, 0, MaxPos()); }

int ScrollBar::Length() const { return vertical ? rect.bottom - rect.top : rect.right - rect.left; }
// The track is what remains between the two arrow boxes, never negative.
int ScrollBar::TrackLength() const { return std::max(0, Length() - 2 * kScrollBarSize); }

int ScrollBar::ThumbLength() const {
  if (total <= 0 || page >= total) return TrackLength();
  // The thumb is proportional to page / total, at least 8 pixels (or the whole track if shorter)
  // and at most the track. For example, track 100, page 10 and total 200 give 5, which is raised
  // to 8.
  return std::clamp(TrackLength() * page / total, std::min(8, TrackLength()), TrackLength());
}

int ScrollBar::ThumbOffset() const {
  const int room = TrackLength() - ThumbLength();
  // Proportional placement. For example, room 92, pos 95 and MaxPos 190 give offset 46, the middle
  // of the room.
  return MaxPos() == 0 ? 0 : room * pos / MaxPos();
}

ScrollBar::Part ScrollBar::HitTest(POINT point) const {
  if (!Shown() || !Contains(rect, point)) return Part::kNone;
  const int along = vertical ? point.y - rect.top : point.x - rect.left;
  // The first and last kScrollBarSize pixels along the bar are the arrow boxes, with the track
  // between them.
  if (along < kScrollBarSize) return Part::kLineBack;
  if (along >= Length() - kScrollBarSize) return Part::kLineForward;
  const int in_track = along - kScrollBarSize;
  if (in_track < ThumbOffset()) return Part::kPageBack;
  if (in_track >= ThumbOffset() + ThumbLength()) return Part::kPageForward;
  return Part::kThumb;
}

int ScrollBar::Dragged(int from, int pixels) const {
  const int room = TrackLength() - ThumbLength();
  // A thumb filling the whole track cannot move, so the position stays where it was.
  if (room <= 0) return from;
  const int from_offset = MaxPos() == 0 ? 0 : room * from / MaxPos();
  const int offset = std::clamp(from_offset + pixels, 0, room);
  // Adding room / 2 rounds to the nearest position. For example, room 92 and MaxPos 190 with
  // offset 46 give (8740 + 46) / 92 = 95.
  return Clamp((offset * MaxPos() + room / 2) / room);
}

void ScrollBar::Publish(HWND window) const {
  // A window without the matching scroll style has no standard bar to update.
  if (!(StyleOf(window) & (vertical ? WS_VSCROLL : WS_HSCROLL))) return;
  // The standard range is inclusive, so nMax is total - 1. A negative page is sent as 0.
  const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, total - 1),
                        static_cast<UINT>(std::max(0, page)), pos, 0};
  SetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info, FALSE);
}

namespace {

POINT CentreOf(const RECT& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

}  // namespace

void ScrollBar::Paint(HDC dc) const {
  if (!Shown()) return;
  FillSysColor(dc, rect, COLOR_SCROLLBAR);
  // With nothing to scroll, the arrows are grey and no thumb is drawn.
  const bool enabled = MaxPos() > 0;
  const RECT back = vertical ? RECT{rect.left, rect.top, rect.right, rect.top + kScrollBarSize}
                             : RECT{rect.left, rect.top, rect.left + kScrollBarSize, rect.bottom};
  const RECT forward = vertical ? RECT{rect.left, rect.bottom - kScrollBarSize, rect.right, rect.bottom}
                                : RECT{rect.right - kScrollBarSize, rect.top, rect.right, rect.bottom};
  for (const RECT& box : {back, forward}) {
    FillSysColor(dc, box, COLOR_BTNFACE);
    FrameSysColor(dc, box, COLOR_BTNSHADOW);
  }
  const int arrow_color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  DrawSmallArrow(dc, CentreOf(back), vertical ? Arrow::kUp : Arrow::kLeft, arrow_color);
  DrawSmallArrow(dc, CentreOf(forward), vertical ? Arrow::kDown : Arrow::kRight, arrow_color);
  if (!enabled) return;
  const int start = kScrollBarSize + ThumbOffset(), end = start + ThumbLength();
  const RECT thumb = vertical ? RECT{rect.left, rect.top + start, rect.right, rect.top + end}
                              : RECT{rect.left + start, rect.top, rect.left + end, rect.bottom};
  FillSysColor(dc, thumb, COLOR_BTNFACE);
  FrameSysColor(dc, thumb, COLOR_BTNSHADOW);
}

}  // namespace pocket::kit
