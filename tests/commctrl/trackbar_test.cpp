// The trackbar: taps page towards the tap, drags follow the stylus, keys
// step a line; a program's TBM_SETPOS reports nothing.
#include <commctrl.h>

#include "recorder.h"
#include "support/answers.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Gives a client area 220 pixels wide and 32 high, which the tap and drag coordinates below are
// chosen against.
constexpr RECT kRect{10, 10, 230, 42};

// A trackbar child of a Recorder window with range 0 to 255, a tick every 25 and the thumb at 100.
// The constructor pumps, so the tests start from that state.
struct Trackbar {
  Recorder parent;
  HWND window;
  Trackbar() {
    window = Child(parent.window(), TRACKBAR_CLASSW, TBS_AUTOTICKS, kRect, 9);
    // MAKELONG puts the minimum 0 in the low word and the maximum 255 in the high word.
    SendMessageW(window, TBM_SETRANGE, TRUE, MAKELONG(0, 255));
    SendMessageW(window, TBM_SETTICFREQ, 25, 0);
    SendMessageW(window, TBM_SETPOS, TRUE, 100);
    Pump();
  }
  int Position() const { return static_cast<int>(SendMessageW(window, TBM_GETPOS, 0, 0)); }
  POINT Thumb() const {
    RECT client;
    GetClientRect(window, &client);
    // The thumb's pixel: the channel runs between the thumb's half-widths.
    return {static_cast<LONG>(4 + 5 + 100 * (client.right - 8 - 11) / 255), client.bottom / 2};
  }
};

// Builds the WM_HSCROLL entry the parent is expected to hear; the position defaults to 0 for codes
// that carry none.
Heard Scroll(int code, int position = 0) { return {WM_HSCROLL, code, position}; }

class TrackbarTest : public DeviceTest {};

TEST_F(TrackbarTest, TapBesideTheThumbPagesTowardsIt) {
  Trackbar bar;
  // The page size is read from the control rather than assumed, so the expected position follows
  // whatever default it has.
  const int page = static_cast<int>(SendMessageW(bar.window, TBM_GETPAGESIZE, 0, 0));
  // x 215 lies right of the thumb at 87, so the tap pages down once. The tap at x 2 lies left of
  // the thumb and pages back up to 100.
  Tap(bar.window, {215, 16});
  EXPECT_EQ(bar.parent.heard, (std::vector<Heard>{Scroll(TB_PAGEDOWN), Scroll(TB_ENDTRACK)}));
  EXPECT_EQ(bar.Position(), 100 + page);
  bar.parent.heard.clear();
  Tap(bar.window, {2, 16});
  EXPECT_EQ(bar.parent.heard, (std::vector<Heard>{Scroll(TB_PAGEUP), Scroll(TB_ENDTRACK)}));
  EXPECT_EQ(bar.Position(), 100);
}

TEST_F(TrackbarTest, DraggingTheThumbTracksAndEnds) {
  Trackbar bar;
  // The drag ends at x 219, past the channel's end, so the position clamps to the maximum of 255.
  // The parent hears 255 both while tracking and at the final position.
  Drag(bar.window, bar.Thumb(), {219, 16});
  const std::vector<Heard> expected = {Scroll(TB_THUMBTRACK, 255), Scroll(TB_THUMBPOSITION, 255),
                                       Scroll(TB_ENDTRACK)};
  EXPECT_EQ(bar.parent.heard, expected);
  EXPECT_EQ(bar.Position(), 255);
}

TEST_F(TrackbarTest, ArrowKeysStepALine) {
  Trackbar bar;
  // Right then left twice gives 100 + 1 - 1 - 1 = 99. Every key is followed by its own
  // TB_ENDTRACK.
  Key(bar.window, VK_RIGHT);
  Key(bar.window, VK_LEFT);
  Key(bar.window, VK_LEFT);
  const std::vector<Heard> expected = {Scroll(TB_LINEDOWN), Scroll(TB_ENDTRACK), Scroll(TB_LINEUP),
                                       Scroll(TB_ENDTRACK), Scroll(TB_LINEUP),   Scroll(TB_ENDTRACK)};
  EXPECT_EQ(bar.parent.heard, expected);
  EXPECT_EQ(bar.Position(), 99);
}

TEST_F(TrackbarTest, ProgramCallsClampAndReportNothing) {
  Trackbar bar;
  // Values outside 0 to 255 clamp to the nearest end.
  SendMessageW(bar.window, TBM_SETPOS, TRUE, 300);
  EXPECT_EQ(bar.Position(), 255);
  SendMessageW(bar.window, TBM_SETPOS, TRUE, -4);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(SendMessageW(bar.window, TBM_GETNUMTICS, 0, 0), 12);  // both ends and every 25 between
  // Pumping first means any queued notification would show up in heard before the check.
  Pump();
  EXPECT_TRUE(bar.parent.heard.empty());
}

TEST_F(TrackbarTest, AnswersAsDocumented) {
  Recorder parent;
  // plain has no TBS_ENABLESELRANGE and is left at the default range; ranged has that style. The
  // steps run in order and each builds on the state left by the one before.
  const HWND plain = Child(parent.window(), TRACKBAR_CLASSW, 0, kRect, 9);
  const HWND ranged = Child(parent.window(), TRACKBAR_CLASSW, TBS_ENABLESELRANGE, {10, 50, 230, 82}, 10);
  RECT thumb{}, channel{};
  // The default page is a fifth of the range: 20 here, then 50 / 5 = 10 once the range becomes 0
  // to 50. TBM_SETPAGESIZE answers with the previous 10. Once a page size has been set, it stays 7
  // when the range grows to 0 to 500.
  const Answer steps[] = {
      {"page a fifth of the range", [&] { return Send(plain, TBM_GETPAGESIZE); }, 20},
      {"page follows the range", [&] { Send(plain, TBM_SETRANGE, FALSE, MAKELONG(0, 50)); return Send(plain, TBM_GETPAGESIZE); },
       10},
      {"page set: the previous", [&] { return Send(plain, TBM_SETPAGESIZE, 0, 7); }, 10},
      {"page set stays", [&] { Send(plain, TBM_SETRANGE, FALSE, MAKELONG(0, 500)); return Send(plain, TBM_GETPAGESIZE); },
       7},
      {"line size", [&] { return Send(plain, TBM_GETLINESIZE); }, 1},
      {"no selection range without the style", [&] { Send(plain, TBM_SETSEL, FALSE, MAKELONG(5, 9)); return Send(plain, TBM_GETSELEND); },
       0},
      {"selection", [&] { Send(ranged, TBM_SETSEL, FALSE, MAKELONG(10, 30)); return Send(ranged, TBM_GETSELSTART); }, 10},
      {"selection end", [&] { return Send(ranged, TBM_GETSELEND); }, 30},
      {"selection start alone", [&] { Send(ranged, TBM_SETSELSTART, FALSE, 15); return Send(ranged, TBM_GETSELSTART); },
       15},
      {"selection end alone", [&] { Send(ranged, TBM_SETSELEND, FALSE, 40); return Send(ranged, TBM_GETSELEND); }, 40},
      {"selection cleared", [&] { Send(ranged, TBM_CLEARSEL, FALSE); return Send(ranged, TBM_GETSELSTART) + Send(ranged, TBM_GETSELEND); },
       0},
      {"ticks: the ends", [&] { return Send(plain, TBM_GETNUMTICS); }, 2},
      {"no array without ticks between", [&] { return Send(plain, TBM_GETPTICS); }, 0},
      {"a tick", [&] { return Send(plain, TBM_SETTIC, 0, 300); }, TRUE},
      {"a tick before it", [&] { return Send(plain, TBM_SETTIC, 0, 100); }, TRUE},
      {"no tick outside the range", [&] { return Send(plain, TBM_SETTIC, 0, 600); }, FALSE},
      {"ticks counted", [&] { return Send(plain, TBM_GETNUMTICS); }, 4},
      {"ticks in order", [&] { return Send(plain, TBM_GETTIC, 0) * 1000 + Send(plain, TBM_GETTIC, 1); }, 100300},
      {"no such tick", [&] { return Send(plain, TBM_GETTIC, 2); }, -1},
      {"the array of ticks", [&] { const auto* ticks = reinterpret_cast<const DWORD*>(Send(plain, TBM_GETPTICS));
                                   // Returning 0 on a null array makes the step fail instead of
                                   // reading through a null pointer.
                                   return LRESULT(ticks ? ticks[0] * 1000 + ticks[1] : 0); },
       100300},
      {"tick pixels in order", [&] { return LRESULT(Send(plain, TBM_GETTICPOS, 0) < Send(plain, TBM_GETTICPOS, 1)); }, 1},
      {"ticks cleared", [&] { Send(plain, TBM_CLEARTICS, FALSE); return Send(plain, TBM_GETNUMTICS); }, 2},
      {"thumb rectangle", [&] { Send(plain, TBM_SETPOS, FALSE, 0); Send(plain, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
                                // The thumb's 11-pixel width is the same 11 that Thumb() allows
                                // for.
                                return LRESULT(thumb.right - thumb.left); },
       11},
      {"channel rectangle", [&] { Send(plain, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
                                  return LRESULT(channel.left < thumb.right && channel.right > 150); },
       1},
      {"thumb at the channel's start", [&] { return LRESULT((thumb.left + thumb.right) / 2 - channel.left); }, 2},
  };
  ExpectAnswers(steps);
  // None of the program calls above made the parent hear anything.
  EXPECT_TRUE(parent.heard.empty());
}

TEST_F(TrackbarTest, AutoTicksFollowTheFrequency) {
  Trackbar bar;
  // Range 0 to 255 with frequency 25 gives ticks at 25 through 250 (ten) plus the two ends, 12 in
  // all; the first one between the ends is 25.
  EXPECT_EQ(Send(bar.window, TBM_GETNUMTICS), 12);
  EXPECT_EQ(Send(bar.window, TBM_GETTIC, 0), 25);
  Send(bar.window, TBM_SETTICFREQ, 100);
  // Frequency 100 leaves ticks at 100 and 200 plus the two ends, 4 in all.
  EXPECT_EQ(Send(bar.window, TBM_GETNUMTICS), 4);
  EXPECT_EQ(Send(bar.window, TBM_GETTIC, 1), 200);
}

}  // namespace
}  // namespace pocket::testing
