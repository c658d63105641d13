// The trackbar ("msctls_trackbar32"): a thumb on a channel, dragged or
// stepped a page at a time by tapping beside it, reporting to the parent with
// WM_HSCROLL (WM_VSCROLL when vertical).
#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::commctrl {
namespace {

using namespace kit;
constexpr int kThumbLength = 11;  // along the channel
constexpr int kThumbDepth = 19;   // across it
constexpr int kMargin = 4;        // from the ends of the window to the channel's ends
// The ticks at the two ends are drawn one pixel longer than this.
constexpr int kTickLength = 3;

// SetRange keeps maximum at least minimum, and every write to position goes through Clamp.
struct Trackbar {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int line_size = 1;
  // For example, the default range 0..100 gives a page of 20.
  int page_size = -1;  // until TBM_SETPAGESIZE: a fifth of the range
  int tick_frequency = 1;
  // AddTick inserts with upper_bound, which keeps the ticks sorted and allows duplicates.
  std::vector<int> ticks;  // the ticks between the ends, in order
  int selection_start = 0;
  int selection_end = 0;
  int version = 5;  // CCM_GETVERSION
  // StylusDown sets either dragging or paging, never both at once.
  bool dragging = false;
  int paging = 0;  // direction of a held tap beside the thumb: -1, +1, or 0
  // The latest stylus point while paging. PageTowardsTap aims at it, so moving the stylus moves
  // the target.
  POINT tap{};
};

StateTable<Trackbar> states;

bool Vertical(HWND window) { return StyleOf(window) & TBS_VERT; }

// Positions along the channel, in pixels of the long axis.
struct Geometry {
  int start;   // pixel of the minimum
  int length;  // pixels from the minimum to the maximum
  int across;  // pixel of the channel's centre line on the short axis
};

// On the long axis, the thumb's centre travels from the margin plus half a thumb onwards. For
// example, with 200 pixels, start is 9 and length is 181; at the maximum the thumb spans 185..196,
// which leaves the 4-pixel margin.
Geometry GeometryOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const bool vertical = Vertical(window);
  const int along = vertical ? client.bottom : client.right;
  const int across = vertical ? client.right : client.bottom;
  const LONG style = StyleOf(window);
  // Ticks take room on their side: below (right) by default, above (left) with TBS_TOP.
  int centre = across / 2;
  // The channel moves 3 pixels away from the ticks' side: up (or left) for ticks below, down (or
  // right) with TBS_TOP. It does not move with TBS_NOTICKS or TBS_BOTH.
  if (!(style & TBS_NOTICKS) && !(style & TBS_BOTH)) centre += (style & TBS_TOP) ? kTickLength : -kTickLength;
  // The length is at least 1, so PositionAt never divides by zero.
  return {kMargin + kThumbLength / 2, std::max(1, along - 2 * kMargin - kThumbLength), centre};
}

// A linear map from position to pixel. A span of at least 1 puts every position at start when
// minimum equals maximum, and the 64-bit product keeps wide ranges from overflowing. For example,
// range 0..100, length 181 and position 50 give 9 + 9050 / 100 = 99.
int PixelOf(const Trackbar& state, const Geometry& geometry, int position) {
  const int span = std::max(1, state.maximum - state.minimum);
  return geometry.start + static_cast<int>(static_cast<long long>(position - state.minimum) * geometry.length / span);
}

// The inverse of PixelOf, rounded to the nearest position after the pixel is held inside the
// channel. For example, range 0..100, start 9 and pixel 100 give offset 91, and (9100 + 90) / 181
// = 50.
int PositionAt(const Trackbar& state, const Geometry& geometry, int pixel) {
  const int span = state.maximum - state.minimum;
  const long long offset = std::clamp(pixel - geometry.start, 0, geometry.length);
  return state.minimum + static_cast<int>((offset * span + geometry.length / 2) / geometry.length);
}

// The thumb in client coordinates.
RECT ThumbRect(HWND window, const Trackbar& state) {
  const Geometry geometry = GeometryOf(window);
  const int at = PixelOf(state, geometry, state.position);
  // The rectangle is built in long-axis and short-axis terms as if the bar were horizontal.
  RECT rect{at - kThumbLength / 2, geometry.across - kThumbDepth / 2, at - kThumbLength / 2 + kThumbLength,
            geometry.across - kThumbDepth / 2 + kThumbDepth};
  // For a vertical bar, x and y are swapped.
  if (Vertical(window)) rect = {rect.top, rect.left, rect.bottom, rect.right};
  return rect;
}

int LongAxis(HWND window, POINT point) { return Vertical(window) ? point.y : point.x; }

int Clamp(const Trackbar& state, int value) { return std::clamp(value, state.minimum, state.maximum); }

// With a range narrower than 5, the default page is 0. PageTowardsTap raises that to 1, but the
// page keys then move nothing.
int PageSize(const Trackbar& state) {
  return state.page_size >= 0 ? state.page_size : (state.maximum - state.minimum) / 5;
}

// TBS_AUTOTICKS lays a tick every frequency positions, in place of any set before.
void LayAutoTicks(HWND window, Trackbar& state) {
  // Without TBS_AUTOTICKS, the ticks that were set stay as they are.
  if (!(StyleOf(window) & TBS_AUTOTICKS)) return;
  state.ticks.clear();
  if (state.tick_frequency <= 0) return;
  // Ticks fall strictly between the ends: 0..10 with frequency 3 gives 3, 6 and 9. The 64-bit
  // counter cannot wrap near INT_MAX.
  for (long long at = static_cast<long long>(state.minimum) + state.tick_frequency; at < state.maximum;
       at += state.tick_frequency)
    state.ticks.push_back(static_cast<int>(at));
}

RECT ChannelRect(HWND window) {
  const Geometry geometry = GeometryOf(window);
  // The channel reaches 2 pixels past the thumb centre's travel at each end, and is 4 pixels
  // across.
  RECT channel{geometry.start - 2, geometry.across - 2, geometry.start + geometry.length + 2, geometry.across + 2};
  if (Vertical(window)) channel = {channel.top, channel.left, channel.bottom, channel.right};
  return channel;
}

// Only TB_THUMBTRACK and TB_THUMBPOSITION put the position in the high word, cut to 16 bits; other
// codes send 0 there. lParam carries the trackbar's window.
void NotifyScroll(HWND window, WORD code, const Trackbar& state) {
  const bool carries_position = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  SendMessageW(GetParent(window), Vertical(window) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(code, carries_position ? static_cast<WORD>(state.position) : 0),
               reinterpret_cast<LPARAM>(window));
}

// Moves the thumb as the user asked and reports it with `code`.
void MoveBy(HWND window, Trackbar& state, int delta, WORD code) {
  // A move that ends on the same clamped position changes nothing and notifies nobody.
  const int next = Clamp(state, state.position + delta);
  if (next == state.position) return;
  state.position = next;
  InvalidateRect(window, nullptr, TRUE);
  NotifyScroll(window, code, state);
}

// Each tick is a 1-pixel line just beyond the thumb's depth, on the side or sides the style names.
void DrawTicks(HDC dc, HWND window, const Trackbar& state, const Geometry& geometry) {
  const LONG style = StyleOf(window);
  if (style & TBS_NOTICKS) return;
  const bool vertical = Vertical(window);
  const COLORREF color = GetSysColor(COLOR_BTNTEXT);
  auto tick_at = [&](int position, int length) {
    const int along = PixelOf(state, geometry, position);
    auto line = [&](int from, int to) {
      RECT rect = vertical ? RECT{from, along, to, along + 1} : RECT{along, from, along + 1, to};
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    };
    const int below = geometry.across + kThumbDepth / 2 + 1;
    const int above = geometry.across - kThumbDepth / 2 - 1;
    // Ticks go below (right) unless TBS_TOP is set, above (left) with TBS_TOP, and on both sides
    // with TBS_BOTH.
    if (!(style & TBS_TOP) || (style & TBS_BOTH)) line(below, below + length);
    if ((style & TBS_TOP) || (style & TBS_BOTH)) line(above - length + 1, above + 1);
  };
  // The ends always carry a longer tick.
  tick_at(state.minimum, kTickLength + 1);
  tick_at(state.maximum, kTickLength + 1);
  for (int at : state.ticks) tick_at(at, kTickLength);
}

// Painting order: background, channel, ticks, then the thumb on top, and last a focus rectangle
// around the whole client area.
void Paint(HWND window, const Trackbar& state, HDC dc, const RECT& client) {
  FillSysColor(dc, client, COLOR_WINDOW);
  const Geometry geometry = GeometryOf(window);
  const RECT channel = ChannelRect(window);
  FillSysColor(dc, channel, COLOR_WINDOW);
  FrameSysColor(dc, channel, COLOR_BTNSHADOW);
  DrawTicks(dc, window, state, geometry);
  const RECT thumb = ThumbRect(window, state);
  FillSysColor(dc, thumb, state.dragging ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  FrameSysColor(dc, thumb, IsWindowEnabled(window) ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
  if (GetFocus() == window) DrawFocusRect(dc, &client);
}

// One page towards the tap, as long as the thumb has not reached it.
void PageTowardsTap(HWND window, Trackbar& state) {
  // Paging stops once the thumb reaches or passes the tap, so held repeats end at the tap instead
  // of overshooting it. For example, with position 10, the tap at 35 and a page of 20, the steps
  // are +20 and then +5.
  const Geometry geometry = GeometryOf(window);
  const int target = PositionAt(state, geometry, LongAxis(window, state.tap));
  if ((state.paging > 0 && state.position >= target) || (state.paging < 0 && state.position <= target)) return;
  const int page = std::max(1, PageSize(state));
  const int step = state.paging > 0 ? std::min(page, target - state.position) : -std::min(page, state.position - target);
  MoveBy(window, state, step, state.paging > 0 ? TB_PAGEDOWN : TB_PAGEUP);
}

// Every tap takes the focus and holds the stylus. A tap on the thumb starts a drag and notifies
// nobody. Any other tap pages once towards itself at once and starts the repeat timer.
void StylusDown(HWND window, Trackbar& state, POINT point) {
  SetFocus(window);
  HoldStylus(window);
  const RECT thumb = ThumbRect(window, state);
  if (Contains(thumb, point)) {
    state.dragging = true;
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  const Geometry geometry = GeometryOf(window);
  state.tap = point;
  // The paging direction is fixed at stylus down, by which side of the thumb's centre was tapped.
  state.paging = LongAxis(window, point) > PixelOf(state, geometry, state.position) ? 1 : -1;
  PageTowardsTap(window, state);
  StartRepeat(window);
}

void StylusMove(HWND window, Trackbar& state, POINT point) {
  // While paging, the target follows the stylus but the direction stays fixed.
  if (state.paging) state.tap = point;
  if (!state.dragging) return;
  // During a drag the position follows the stylus, and TB_THUMBTRACK is sent only when it changes.
  const int next = PositionAt(state, GeometryOf(window), LongAxis(window, point));
  if (next == state.position) return;
  state.position = next;
  InvalidateRect(window, nullptr, TRUE);
  NotifyScroll(window, TB_THUMBTRACK, state);
}

// Also runs when capture is lost. A drag ends with TB_THUMBPOSITION and then TB_ENDTRACK; paging
// ends with TB_ENDTRACK alone.
void StylusUp(HWND window, Trackbar& state) {
  ReleaseStylus(window);
  if (!state.dragging && !state.paging) return;
  if (state.dragging) NotifyScroll(window, TB_THUMBPOSITION, state);
  state.dragging = false;
  state.paging = 0;
  StopRepeat(window);
  InvalidateRect(window, nullptr, FALSE);
  NotifyScroll(window, TB_ENDTRACK, state);
}

// Left and Up decrease, Right and Down increase, each by line_size. Page Up and Page Down move a
// page, and Home and End go to the ends. Every handled key then sends TB_ENDTRACK, even when the
// thumb did not move.
bool KeyDown(HWND window, Trackbar& state, WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      MoveBy(window, state, -state.line_size, TB_LINEUP);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      MoveBy(window, state, state.line_size, TB_LINEDOWN);
      break;
    case VK_PRIOR:
      MoveBy(window, state, -PageSize(state), TB_PAGEUP);
      break;
    case VK_NEXT:
      MoveBy(window, state, PageSize(state), TB_PAGEDOWN);
      break;
    case VK_HOME:
      MoveBy(window, state, state.minimum - state.position, TB_TOP);
      break;
    case VK_END:
      MoveBy(window, state, state.maximum - state.position, TB_BOTTOM);
      break;
    default:
      return false;
  }
  NotifyScroll(window, TB_ENDTRACK, state);
  return true;
}

// A maximum below the minimum is raised to it, which leaves a one-value range. The position is
// clamped again and the automatic ticks are laid again.
void SetRange(HWND window, Trackbar& state, int minimum, int maximum, BOOL redraw) {
  state.minimum = minimum;
  state.maximum = std::max(minimum, maximum);
  state.position = Clamp(state, state.position);
  LayAutoTicks(window, state);
  if (redraw) InvalidateRect(window, nullptr, TRUE);
}

// The two ends count as ticks, plus every tick between them.
int TickCount(HWND window, const Trackbar& state) {
  if (StyleOf(window) & TBS_NOTICKS) return 0;
  return 2 + static_cast<int>(state.ticks.size());
}

BOOL AddTick(Trackbar& state, int position) {
  // A tick outside the range is refused with FALSE.
  if (position < state.minimum || position > state.maximum) return FALSE;
  state.ticks.insert(std::upper_bound(state.ticks.begin(), state.ticks.end(), position), position);
  return TRUE;
}

// The selection range exists only with TBS_ENABLESELRANGE; without it the
// messages that set it are ignored.
void SetSelection(HWND window, Trackbar& state, int start, int end, BOOL redraw) {
  if (!(StyleOf(window) & TBS_ENABLESELRANGE)) return;
  // Start and end are stored as given, in whatever order they arrive.
  state.selection_start = start;
  state.selection_end = end;
  if (redraw) InvalidateRect(window, nullptr, FALSE);
}

// A null target is not written to. The answer is always 0.
LRESULT GiveRect(LPARAM target, const RECT& rect) {
  if (target) *reinterpret_cast<RECT*>(target) = rect;
  return 0;
}

LRESULT Answer(HWND window, Trackbar& state, UINT message, WPARAM wParam, LPARAM lParam) {
  if (RouteStylus(
          message, lParam, [&](POINT point) { StylusDown(window, state, point); },
          [&](POINT point) { StylusMove(window, state, point); }, [&](POINT) { StylusUp(window, state); }))
    return 0;
  switch (message) {
    case WM_CREATE:
      // With TBS_AUTOTICKS and the defaults (0..100, frequency 1), this lays 99 ticks.
      LayAutoTicks(window, state);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Repaints so the focus rectangle appears or goes away.
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_CAPTURECHANGED:
      // Losing capture ends a drag or paging as if the stylus had been lifted.
      StylusUp(window, state);
      return 0;
    case WM_TIMER:
      // Timer messages page only while a tap beside the thumb is held, and only for the timer
      // Repeating recognizes.
      if (state.paging && Repeating(window, wParam)) PageTowardsTap(window, state);
      return 0;
    case WM_KEYDOWN:
      if (KeyDown(window, state, wParam)) return 0;
      break;
    case TBM_GETPOS:
      return state.position;
    case TBM_GETRANGEMIN:
      return state.minimum;
    case TBM_GETRANGEMAX:
      return state.maximum;
    case TBM_SETPOS:
      // Sets the position without notifying anyone. A nonzero wParam asks for a redraw.
      state.position = Clamp(state, static_cast<int>(lParam));
      if (wParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_SETRANGE:
      // The two halves are signed 16-bit values, so this message reaches only -32768..32767.
      // TBM_SETRANGEMIN and TBM_SETRANGEMAX take the whole lParam.
      SetRange(window, state, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
               static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETRANGEMIN:
      SetRange(window, state, static_cast<int>(lParam), state.maximum, static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(window, state, state.minimum, static_cast<int>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETTICFREQ:
      // The frequency matters only for the automatic ticks.
      state.tick_frequency = static_cast<int>(wParam);
      LayAutoTicks(window, state);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_GETNUMTICS:
      return TickCount(window, state);
    case TBM_SETTIC:
      return AddTick(state, static_cast<int>(lParam));
    case TBM_GETTIC: {
      const auto index = static_cast<size_t>(wParam);
      // Indexes only the ticks between the ends, not the two end ticks that TBM_GETNUMTICS counts.
      return index < state.ticks.size() ? state.ticks[index] : -1;
    }
    case TBM_GETTICPOS: {
      const auto index = static_cast<size_t>(wParam);
      return index < state.ticks.size() ? PixelOf(state, GeometryOf(window), state.ticks[index]) : -1;
    }
    case TBM_GETPTICS:
      // The trackbar's own array of the ticks between the ends.
      return state.ticks.empty() ? 0 : reinterpret_cast<LRESULT>(state.ticks.data());
    case TBM_CLEARTICS:
      state.ticks.clear();
      if (wParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      const int previous = PageSize(state);
      // Returns the effective previous size, which is a fifth of the range if none was set. A
      // negative lParam brings back that default.
      state.page_size = static_cast<int>(lParam);
      return previous;
    }
    case TBM_GETPAGESIZE:
      return PageSize(state);
    case TBM_SETSEL:
      SetSelection(window, state, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                   static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETSELSTART:
      SetSelection(window, state, static_cast<int>(lParam), state.selection_end, static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETSELEND:
      SetSelection(window, state, state.selection_start, static_cast<int>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case TBM_GETSELSTART:
      return state.selection_start;
    case TBM_GETSELEND:
      return state.selection_end;
    case TBM_CLEARSEL:
      SetSelection(window, state, 0, 0, static_cast<BOOL>(wParam));
      return 0;
    case TBM_GETTHUMBRECT:
      return GiveRect(lParam, ThumbRect(window, state));
    case TBM_GETCHANNELRECT:
      return GiveRect(lParam, ChannelRect(window));
    case TBM_SETLINESIZE:
      // Returns the previous line size.
      return std::exchange(state.line_size, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
      return state.line_size;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered =
    RegisterControl(TRACKBAR_CLASSW, ControlProc<states, Paint, Answer>, CS_GLOBALCLASS);

}  // namespace
}  // namespace pocket::commctrl
