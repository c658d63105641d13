// The trackbar: taps page towards the tap, drags follow the stylus, keys
// step a line; a program's TBM_SETPOS reports nothing.
#include <commctrl.h>

#include "recorder.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

constexpr RECT kRect{10, 10, 230, 42};

struct Trackbar {
  Recorder parent;
  HWND window;
  Trackbar() {
    window = Child(parent.window(), TRACKBAR_CLASSW, TBS_AUTOTICKS, kRect, 9);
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

Heard Scroll(int code, int position = 0) { return {WM_HSCROLL, code, position}; }

class TrackbarTest : public DeviceTest {};

TEST_F(TrackbarTest, TapBesideTheThumbPagesTowardsIt) {
  Trackbar bar;
  const int page = static_cast<int>(SendMessageW(bar.window, TBM_GETPAGESIZE, 0, 0));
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
  Drag(bar.window, bar.Thumb(), {219, 16});
  const std::vector<Heard> expected = {Scroll(TB_THUMBTRACK, 255), Scroll(TB_THUMBPOSITION, 255),
                                       Scroll(TB_ENDTRACK)};
  EXPECT_EQ(bar.parent.heard, expected);
  EXPECT_EQ(bar.Position(), 255);
}

TEST_F(TrackbarTest, ArrowKeysStepALine) {
  Trackbar bar;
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
  SendMessageW(bar.window, TBM_SETPOS, TRUE, 300);
  EXPECT_EQ(bar.Position(), 255);
  SendMessageW(bar.window, TBM_SETPOS, TRUE, -4);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(SendMessageW(bar.window, TBM_GETNUMTICS, 0, 0), 12);  // both ends and every 25 between
  Pump();
  EXPECT_TRUE(bar.parent.heard.empty());
}

}  // namespace
}  // namespace pocket::testing
