// "ScrollBar": a bar of its own (SB_CTL), vertical with SBS_VERT. It keeps a
// range, a page and a position; the user's taps become WM_VSCROLL or
// WM_HSCROLL to the parent (the bar's handle in lParam), and the parent moves
// the thumb by setting the position, as documented. A dragged thumb follows
// the stylus; its place is the track position until the stylus lifts.
#include <algorithm>
#include <utility>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/scroll_bar.h"

namespace pocket::controls {
namespace {

using namespace kit;

struct Bar {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track = 0;  // the dragged thumb's position
  bool dragging = false;
  POINT drag_start{};
  ScrollBar::Part held = ScrollBar::Part::kNone;
};
StateTable<Bar> bars;

bool IsVertical(HWND window) { return StyleOf(window) & SBS_VERT; }

// The last position the thumb can reach shows a whole page.
int Clamped(const Bar& bar, int pos) {
  const int last = bar.max - std::max(static_cast<int>(bar.page) - 1, 0);
  return std::clamp(pos, bar.min, std::max(bar.min, last));
}

// The kit's drawing of a bar filling the client area, at `pos`.
ScrollBar Geometry(HWND window, const Bar& bar, int pos) {
  ScrollBar shape;
  shape.vertical = IsVertical(window);
  GetClientRect(window, &shape.rect);
  shape.total = bar.max - bar.min + 1;
  shape.page = std::max(1, static_cast<int>(bar.page));
  shape.pos = pos - bar.min;
  return shape;
}

void Paint(HWND window, const Bar& bar, HDC dc, const RECT&) {
  Geometry(window, bar, bar.dragging ? bar.track : bar.pos).Paint(dc);
}

void Redraw(HWND window, bool redraw) {
  if (redraw) InvalidateRect(window, nullptr, FALSE);
}

// SBM_SETSCROLLINFO: the fields fMask names, then the position kept in range.
int SetInfo(HWND window, Bar& bar, const SCROLLINFO& info, bool redraw) {
  if (info.fMask & SIF_RANGE) {
    bar.min = info.nMin;
    bar.max = std::max(info.nMin, info.nMax);
  }
  const long long span = static_cast<long long>(bar.max) - bar.min + 1;
  if (info.fMask & SIF_PAGE) bar.page = info.nPage;
  bar.page = static_cast<UINT>(std::min<long long>(bar.page, span));
  if (info.fMask & SIF_POS) bar.pos = info.nPos;
  bar.pos = Clamped(bar, bar.pos);
  Redraw(window, redraw);
  return bar.pos;
}

BOOL GetInfo(const Bar& bar, SCROLLINFO& info) {
  if (!(info.fMask & SIF_ALL)) return FALSE;
  if (info.fMask & SIF_RANGE) {
    info.nMin = bar.min;
    info.nMax = bar.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = bar.page;
  if (info.fMask & SIF_POS) info.nPos = bar.pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = bar.dragging ? bar.track : bar.pos;
  return TRUE;
}

// What the parent hears: WM_VSCROLL or WM_HSCROLL with the code, the
// position for the thumb's codes, and the bar itself.
void Tell(HWND window, int code, int pos = 0) {
  const UINT message = IsVertical(window) ? WM_VSCROLL : WM_HSCROLL;
  SendMessageW(GetParent(window), message, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(window));
}

int CodeOf(ScrollBar::Part part) {
  switch (part) {
    case ScrollBar::Part::kLineBack: return SB_LINEUP;
    case ScrollBar::Part::kPageBack: return SB_PAGEUP;
    case ScrollBar::Part::kPageForward: return SB_PAGEDOWN;
    case ScrollBar::Part::kLineForward: return SB_LINEDOWN;
    case ScrollBar::Part::kThumb:
    case ScrollBar::Part::kNone: break;
  }
  return -1;
}

void StylusDown(HWND window, Bar& bar, POINT point) {
  if (!IsWindowEnabled(window)) return;
  HoldStylus(window);
  bar.held = Geometry(window, bar, bar.pos).HitTest(point);
  if (bar.held == ScrollBar::Part::kThumb) {
    bar.dragging = true;
    bar.track = bar.pos;
    bar.drag_start = point;
    return;
  }
  if (CodeOf(bar.held) < 0) return;
  Tell(window, CodeOf(bar.held));
  StartRepeat(window);
}

void StylusMove(HWND window, Bar& bar, POINT point) {
  if (!bar.dragging) return;
  const ScrollBar shape = Geometry(window, bar, bar.pos);
  const int moved = shape.vertical ? point.y - bar.drag_start.y : point.x - bar.drag_start.x;
  const int track = bar.min + shape.Dragged(bar.pos - bar.min, moved);
  if (track == bar.track) return;
  bar.track = track;
  InvalidateRect(window, nullptr, FALSE);
  Tell(window, SB_THUMBTRACK, track);
}

// Lifting ends a drag with SB_THUMBPOSITION, and any scrolling with SB_ENDSCROLL.
// The parent may destroy the bar on hearing it: the state is done with first.
void StylusUp(HWND window, Bar& bar, POINT) {
  StopRepeat(window);
  if (!ReleaseStylus(window)) return;
  const bool dragged = std::exchange(bar.dragging, false);
  const int track = bar.track;
  bar.held = ScrollBar::Part::kNone;
  InvalidateRect(window, nullptr, FALSE);
  if (dragged) Tell(window, SB_THUMBPOSITION, track);
  Tell(window, SB_ENDSCROLL);
}

// Keys on a focused bar: arrows by a line, page keys by a page, Home and End to the ends.
struct KeyCode {
  UINT key;
  int code;
};
constexpr KeyCode kKeyCodes[] = {{VK_UP, SB_LINEUP},     {VK_LEFT, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN},
                                 {VK_RIGHT, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                                 {VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM}};

void KeyDown(HWND window, WPARAM key) {
  for (const KeyCode& entry : kKeyCodes)
    if (entry.key == key) {
      Tell(window, entry.code);
      Tell(window, SB_ENDSCROLL);
      return;
    }
}

LRESULT Answer(HWND window, Bar& bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (RouteStylus(
          message, lParam, [&](POINT p) { StylusDown(window, bar, p); }, [&](POINT p) { StylusMove(window, bar, p); },
          [&](POINT p) { StylusUp(window, bar, p); }))
    return 0;
  switch (message) {
    case WM_TIMER:
      if (Repeating(window, wParam) && CodeOf(bar.held) >= 0) Tell(window, CodeOf(bar.held));
      return 0;
    case WM_KEYDOWN:
      KeyDown(window, wParam);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      // The previous position when it moved, else 0.
      const int previous = bar.pos;
      bar.pos = Clamped(bar, static_cast<int>(wParam));
      Redraw(window, lParam != 0);
      return bar.pos != previous ? previous : 0;
    }
    case SBM_GETPOS:
      return bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // The previous position when the range moved it, else 0.
      const int previous = bar.pos;
      const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(window, bar, info, message == SBM_SETRANGEREDRAW);
      return bar.pos != previous ? previous : 0;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = bar.min;
      if (lParam) *reinterpret_cast<int*>(lParam) = bar.max;
      return 0;
    case SBM_SETSCROLLINFO:
      return lParam ? SetInfo(window, bar, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0) : bar.pos;
    case SBM_GETSCROLLINFO:
      return lParam ? GetInfo(bar, *reinterpret_cast<SCROLLINFO*>(lParam)) : FALSE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"ScrollBar", ControlProc<bars, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
