// The "ScrollBar" control: its messages and the SB_CTL calls answer as
// documented; taps, drags and keys become scroll messages to the parent,
// which moves the thumb itself.
#include <windows.h>

#include <functional>

#include "recorder.h"
#include "support/answers.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Two layouts for child bars: a vertical bar 20 wide and 100 tall, and a horizontal one 100 wide
// and 20 tall, both inside a Recorder. The first test sends scroll-bar messages and SB_CTL calls
// to one bar in a fixed order, each step relying on the state the earlier ones left. The second
// builds a fresh parent and bar per case, acts on the bar with a tap, drag or key, and compares
// the scroll messages the parent recorded. Since Recorder never moves the thumb, the position must
// still be 0 afterwards.
constexpr RECT kVertical{10, 10, 30, 110};
constexpr RECT kHorizontal{40, 10, 140, 30};

class ScrollBarTest : public DeviceTest {};

TEST_F(ScrollBarTest, MessagesAndCallsAnswerAsDocumented) {
  Recorder parent;
  const HWND bar = Child(parent.window(), L"ScrollBar", SBS_VERT, kVertical, 5);
  ASSERT_NE(bar, nullptr);
  // Holds only the size and SIF_ALL, so "all of it read" fills every field.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  int low = -1, high = -1;
  const Answer steps[] = {
      {"position at creation", [&] { return Send(bar, SBM_GETPOS); }, 0},
      {"range at creation",
       [&] {
         Send(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
         // Packs both ends into one value so that a single step compares them; a new bar's range
         // is 0 to 0.
         return MAKELONG(low, high);
       },
       MAKELONG(0, 0)},
      {"range set, the position unmoved", [&] { return Send(bar, SBM_SETRANGE, 0, 100); }, 0},
      {"position set from 0", [&] { return Send(bar, SBM_SETPOS, 40, TRUE); }, 0},
      {"position moved answers the previous", [&] { return Send(bar, SBM_SETPOS, 60, TRUE); }, 40},
      {"position unmoved answers 0", [&] { return Send(bar, SBM_SETPOS, 60, TRUE); }, 0},
      {"position past the range", [&] { Send(bar, SBM_SETPOS, 500, FALSE); return Send(bar, SBM_GETPOS); }, 100},
      {"a page keeps the last page whole",
       [&] {
         // With a page of 10, the last position is max − page + 1 = 100 − 10 + 1 = 91. The
         // position, clamped to 100 two steps earlier, becomes 91, and the call answers it.
         const SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 10, 0, 0};
         return Send(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&page));
       },
       91},
      {"all of it read", [&] { return Send(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)); }, TRUE},
      {"range read", [&] { return MAKELONG(info.nMin, info.nMax); }, MAKELONG(0, 100)},
      {"page read", [&] { return static_cast<LRESULT>(info.nPage); }, 10},
      {"position read", [&] { return static_cast<LRESULT>(info.nPos); }, 91},
      {"track position read", [&] { return static_cast<LRESULT>(info.nTrackPos); }, 91},
      {"nothing asked", [&] {
         // A mask of 0 asks for nothing, and the read answers FALSE.
         SCROLLINFO none{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
         return Send(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&none)); }, FALSE},
      {"no structure to set", [&] { return Send(bar, SBM_SETSCROLLINFO, TRUE, 0); }, 91},
      {"no structure to read", [&] { return Send(bar, SBM_GETSCROLLINFO, 0, 0); }, FALSE},
      {"a smaller range moves the position", [&] { return Send(bar, SBM_SETRANGEREDRAW, 0, 50); }, 91},
      {"moved to the new last page", [&] { return Send(bar, SBM_GETPOS); }, 41},
      {"SetScrollPos answers the previous", [&] { return static_cast<LRESULT>(SetScrollPos(bar, SB_CTL, 5, TRUE)); },
       41},
      {"GetScrollPos", [&] { return static_cast<LRESULT>(GetScrollPos(bar, SB_CTL)); }, 5},
      {"SetScrollRange", [&] { return static_cast<LRESULT>(SetScrollRange(bar, SB_CTL, 10, 20, TRUE)); }, TRUE},
      {"GetScrollRange",
       [&] { GetScrollRange(bar, SB_CTL, &low, &high); return MAKELONG(low, high); }, MAKELONG(10, 20)},
      {"the position kept in the new range", [&] { return static_cast<LRESULT>(GetScrollPos(bar, SB_CTL)); }, 10},
      {"SetScrollInfo answers the position, within the last page (10 to 20 by 10)",
       [&] {
         // With range 10 to 20 and the page of 10 still set, the last position is 20 − 10 + 1 =
         // 11, so 15 is clamped to 11. In the same way, shrinking the range to 0 to 50 earlier
         // moved 91 to 50 − 10 + 1 = 41, and SetScrollRange pulled 5 up to 10.
         const SCROLLINFO pos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 15, 0};
         return static_cast<LRESULT>(SetScrollInfo(bar, SB_CTL, &pos, TRUE));
       },
       11},
      {"GetScrollInfo reads the control",
       [&] {
         // Only SIF_POS is asked for, so only nPos is read back.
         SCROLLINFO pos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
         return GetScrollInfo(bar, SB_CTL, &pos) ? static_cast<LRESULT>(pos.nPos) : -1;
       },
       11},
  };
  ExpectAnswers(steps);
}

// The position goes into a, where Recorder puts the high word.
Heard Vertical(int code, int position = 0) { return {WM_VSCROLL, code, position}; }
Heard Horizontal(int code, int position = 0) { return {WM_HSCROLL, code, position}; }

// Range 0 to 100, a page of 10, at 0: the thumb is at the top or the left.
HWND MakeBar(const Recorder& parent, DWORD style, RECT rect) {
  const HWND bar = Child(parent.window(), L"ScrollBar", style, rect, 5);
  // Range 0 to 100, page 10, position 0. At first the thumb sits just after the up or left arrow,
  // where the cases tap at 14.
  const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // Pumped so the bar is laid out and painted before any tap.
  Pump();
  return bar;
}

TEST_F(ScrollBarTest, TapsAndKeysTellTheParent) {
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    std::vector<Heard> heard;
  };
  // Points are in the bar's client area. On the vertical bar, (10, 4) is on the top arrow, (10,
  // 95) on the bottom arrow and (10, 70) between the thumb and the bottom arrow. Dragging to y
  // 200, past the bar, takes the thumb to the last position, 100 − 10 + 1 = 91. Tapping the thumb
  // without moving it reports position 0. Every act ends with SB_ENDSCROLL.
  const Case cases[] = {
      {"the up arrow", SBS_VERT, [](HWND b) { Tap(b, {10, 4}); }, {Vertical(SB_LINEUP), Vertical(SB_ENDSCROLL)}},
      {"the down arrow", SBS_VERT, [](HWND b) { Tap(b, {10, 95}); }, {Vertical(SB_LINEDOWN), Vertical(SB_ENDSCROLL)}},
      {"below the thumb", SBS_VERT, [](HWND b) { Tap(b, {10, 70}); },
       {Vertical(SB_PAGEDOWN), Vertical(SB_ENDSCROLL)}},
      {"the left arrow", SBS_HORZ, [](HWND b) { Tap(b, {4, 10}); },
       {Horizontal(SB_LINELEFT), Horizontal(SB_ENDSCROLL)}},
      {"right of the thumb", SBS_HORZ, [](HWND b) { Tap(b, {70, 10}); },
       {Horizontal(SB_PAGERIGHT), Horizontal(SB_ENDSCROLL)}},
      {"the thumb dragged to the end", SBS_VERT, [](HWND b) { Drag(b, {10, 14}, {10, 200}); },
       {Vertical(SB_THUMBTRACK, 91), Vertical(SB_THUMBPOSITION, 91), Vertical(SB_ENDSCROLL)}},
      {"the thumb tapped", SBS_VERT, [](HWND b) { Tap(b, {10, 14}); },
       {Vertical(SB_THUMBPOSITION, 0), Vertical(SB_ENDSCROLL)}},
      {"down key", SBS_VERT, [](HWND b) { Key(b, VK_DOWN); }, {Vertical(SB_LINEDOWN), Vertical(SB_ENDSCROLL)}},
      {"page up key", SBS_VERT, [](HWND b) { Key(b, VK_PRIOR); }, {Vertical(SB_PAGEUP), Vertical(SB_ENDSCROLL)}},
      {"end key", SBS_HORZ, [](HWND b) { Key(b, VK_END); }, {Horizontal(SB_BOTTOM), Horizontal(SB_ENDSCROLL)}},
  };
  for (const Case& c : cases) {
    Recorder parent;
    const HWND bar = MakeBar(parent, c.style, c.style == SBS_VERT ? kVertical : kHorizontal);
    // Drops anything recorded while the bar was made, so only the act's messages are compared.
    parent.heard.clear();
    c.act(bar);
    EXPECT_EQ(parent.heard, c.heard) << c.what;
    // Recorder answers scroll messages without moving the thumb, so the bar stays at 0 after every
    // act.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << c.what << ": the parent moves the thumb, not the bar";
  }
}

}  // namespace
}  // namespace pocket::testing
