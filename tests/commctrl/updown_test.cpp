// The up-down control: each step is offered to the parent first, wraps or
// stops at the ends, and keeps the buddy's text as the number.
#include <commctrl.h>

#include "recorder.h"
#include "support/answers.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

constexpr int kId = 7;
constexpr RECT kBuddyRect{10, 10, 110, 30};
// The up-down starts 16 pixels wide. Under UDS_ALIGNRIGHT the 100-pixel buddy shrinks by that
// width to 84, and the up-down moves to the buddy's right edge.
constexpr RECT kUpDownRect{120, 10, 136, 30};

// The buddy's class uses DefWindowProcW, so the buddy only stores and returns its text.
HWND MakeBuddy(HWND parent, const wchar_t* text) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &DefWindowProcW;
  window_class.lpszClassName = L"BUDDY";
  RegisterClassW(&window_class);
  return Child(parent, L"BUDDY", 0, kBuddyRect, 6, text);
}

// Taps the upper quarter for the up arrow and the lower quarter for the down arrow; a 20-pixel
// client is tapped at y 5 or y 15.
void TapArrow(HWND updown, bool up) {
  RECT client;
  GetClientRect(updown, &client);
  Tap(updown, {client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4});
}

// set_range false leaves the control's default range. answer is the parent's reply to
// UDN_DELTAPOS, and a nonzero reply refuses the step.
struct StepCase {
  const char* name;
  DWORD style;
  bool set_range;
  int lower, upper;
  int position;
  const wchar_t* buddy_text;  // the buddy's text before the step; no buddy when null
  bool up;
  LRESULT answer;
  std::vector<Heard> heard;
  int position_after;
  const wchar_t* buddy_after;
};

// Delta records the position before the step and the step's direction. Moved and Ended record the
// WM_VSCROLL codes sent after it.
Heard Delta(int position, int delta) { return {WM_NOTIFY, static_cast<int>(UDN_DELTAPOS), position, delta}; }
Heard Moved(int position) { return {WM_VSCROLL, SB_THUMBPOSITION, position}; }
Heard Ended(int position) { return {WM_VSCROLL, SB_ENDSCROLL, position}; }

// With UDS_SETBUDDYINT the control writes its position into the buddy, and UDS_NOTHOUSANDS keeps
// separators out. The WritesThousandsSeparators case leaves out UDS_NOTHOUSANDS, so 1000 is
// written as "1,000".
constexpr DWORD kBuddyInt = UDS_SETBUDDYINT | UDS_NOTHOUSANDS;

// Without UDS_WRAP, a step at the top is offered and ended but never moved. A refused step looks
// the same. ReadsTheBuddyBeforeStepping sets the position to 3 but the buddy text to "7", so the
// step is offered from 7 and lands on 8. With the default range, the up arrow offers -1 and goes
// from 50 to 49.
const StepCase kStepCases[] = {
    {"WrapsFromTopToBottom", UDS_WRAP | kBuddyInt, true, 0, 32000, 32000, L"32000", true, 0,
     {Delta(32000, 1), Moved(0), Ended(0)}, 0, L"0"},
    {"WrapsFromBottomToTop", UDS_WRAP | kBuddyInt, true, 0, 32000, 0, L"0", false, 0,
     {Delta(0, -1), Moved(32000), Ended(32000)}, 32000, L"32000"},
    {"StopsAtTheTopWithoutWrap", kBuddyInt, true, 0, 10, 10, L"10", true, 0, {Delta(10, 1), Ended(10)}, 10, L"10"},
    {"RefusedStepLeavesPositionAndBuddy", kBuddyInt, true, 0, 10, 5, L"5", true, 1, {Delta(5, 1), Ended(5)}, 5,
     L"5"},
    {"ReadsTheBuddyBeforeStepping", kBuddyInt, true, 0, 10, 3, L"7", true, 0, {Delta(7, 1), Moved(8), Ended(8)}, 8,
     L"8"},
    {"WritesThousandsSeparators", UDS_SETBUDDYINT, true, 0, 32000, 999, L"999", true, 0,
     {Delta(999, 1), Moved(1000), Ended(1000)}, 1000, L"1,000"},
    {"DefaultRangeRunsDownwards", 0, false, 0, 0, 50, nullptr, true, 0, {Delta(50, -1), Moved(49), Ended(49)}, 49,
     nullptr},
};

class UpDownStepTest : public DeviceTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UpDownStepTest, StepsAsTheParentAllows) {
  const StepCase& c = GetParam();
  Recorder parent;
  // The buddy starts empty, and its real text is set only after UDM_SETPOS32 has written the
  // position, so the buddy's text can differ from the stored position.
  HWND buddy = c.buddy_text ? MakeBuddy(parent.window(), L"") : nullptr;
  HWND updown = Child(parent.window(), UPDOWN_CLASSW, c.style, kUpDownRect, kId);
  ASSERT_NE(updown, nullptr);
  if (buddy) SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  if (c.set_range) SendMessageW(updown, UDM_SETRANGE32, c.lower, c.upper);
  SendMessageW(updown, UDM_SETPOS32, 0, c.position);
  if (buddy) SetWindowTextW(buddy, c.buddy_text);
  Pump();
  // Anything sent while setting up is discarded, leaving only the tap's messages.
  parent.heard.clear();
  parent.Answer(c.answer);

  TapArrow(updown, c.up);

  EXPECT_EQ(parent.heard, c.heard);
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), c.position_after);
  if (buddy) {
    EXPECT_EQ(TextOf(buddy), c.buddy_after);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UpDownStepTest, ::testing::ValuesIn(kStepCases),
                         CaseName());

class UpDownTest : public DeviceTest {};

TEST_F(UpDownTest, AutoBuddyTakesThePreviousSiblingAndItsRightEdge) {
  Recorder parent;
  HWND buddy = MakeBuddy(parent.window(), L"4");
  HWND updown = Child(parent.window(), UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_ALIGNRIGHT, kUpDownRect, kId);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), buddy);
  RECT buddy_rect, updown_rect;
  GetWindowRect(buddy, &buddy_rect);
  GetWindowRect(updown, &updown_rect);
  EXPECT_EQ(buddy_rect.right - buddy_rect.left, 84);
  EXPECT_EQ(updown_rect.left, buddy_rect.right);
  EXPECT_EQ(updown_rect.right - updown_rect.left, 16);
  EXPECT_EQ(updown_rect.top, buddy_rect.top);
}

TEST_F(UpDownTest, ArrowKeysOnTheBuddyStep) {
  Recorder parent;
  HWND buddy = MakeBuddy(parent.window(), L"4");
  HWND updown = Child(parent.window(), UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_ARROWKEYS | kBuddyInt, kUpDownRect, kId);
  SendMessageW(updown, UDM_SETRANGE32, 0, 9);
  Pump();
  parent.heard.clear();

  // UDS_ARROWKEYS makes keys on the buddy step the control: 4 to 5, back to 4, then 3. Unlike the
  // tapped cases, no SB_ENDSCROLL entries are expected here.
  Key(buddy, VK_UP);
  Key(buddy, VK_DOWN);
  Key(buddy, VK_DOWN);

  const std::vector<Heard> expected = {Delta(4, 1), Moved(5), Delta(5, -1), Moved(4), Delta(4, -1), Moved(3)};
  EXPECT_EQ(parent.heard, expected);
  EXPECT_EQ(TextOf(buddy), L"3");
}

TEST_F(UpDownTest, GetPosTellsWhenTheBuddyHoldsNoNumber) {
  Recorder parent;
  HWND buddy = MakeBuddy(parent.window(), L"");
  HWND updown = Child(parent.window(), UPDOWN_CLASSW, UDS_AUTOBUDDY | kBuddyInt, kUpDownRect, kId);
  // For UDM_SETRANGE the low word holds the upper limit and the high word the lower limit, so the
  // range is 9 to 20.
  SendMessageW(updown, UDM_SETRANGE, 0, MAKELONG(20, 9));
  SendMessageW(updown, UDM_SETPOS, 0, MAKELONG(12, 0));
  EXPECT_EQ(TextOf(buddy), L"12");
  SetWindowTextW(buddy, L"15");
  // The position is read from the buddy's text, and a zero high word means no error.
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS, 0, 0), MAKELONG(15, 0));
  SetWindowTextW(buddy, L"abc");
  // "abc" is not a number, so the high word reports an error while the low word keeps the last
  // good value, 15.
  EXPECT_NE(HIWORD(SendMessageW(updown, UDM_GETPOS, 0, 0)), 0);
  EXPECT_EQ(LOWORD(SendMessageW(updown, UDM_GETPOS, 0, 0)), 15);
}

// Each auto-buddy up-down is created right after its own buddy, so plain takes buddy and number
// takes other; alone is created first and has no buddy. The steps share these windows and run in
// order.
TEST_F(UpDownTest, AnswersAsDocumented) {
  Recorder parent;
  const HWND alone = Child(parent.window(), UPDOWN_CLASSW, kBuddyInt, kUpDownRect, kId);
  const HWND buddy = MakeBuddy(parent.window(), L"");
  const HWND plain = Child(parent.window(), UPDOWN_CLASSW, UDS_AUTOBUDDY, kUpDownRect, kId + 1);
  const HWND other = MakeBuddy(parent.window(), L"");
  const HWND number = Child(parent.window(), UPDOWN_CLASSW, UDS_AUTOBUDDY | kBuddyInt, kUpDownRect, kId + 2);
  for (HWND updown : {alone, plain, number}) Send(updown, UDM_SETRANGE32, 0, 100);
  // UDM_GETPOS32 stores its error flag here through lParam.
  BOOL failed = FALSE;
  // "32 bits, no error" folds the flag in by addition, 42 + 0. The value 250 lies outside 0 to 100
  // and sets the error word. UDM_SETPOS answers with the 17 typed before and writes 30. After the
  // style is removed, the text is still written. In base 16, 31 is written "0x1F". UDM_SETBASE
  // refuses 8 with 0 and keeps base 16.
  const Answer steps[] = {
      {"no buddy: an error", [&] { Send(alone, UDM_SETPOS32, 0, 4); return Send(alone, UDM_GETPOS); }, MAKELONG(4, 1)},
      {"no buddy: an error in 32 bits", [&] { Send(alone, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)); return LRESULT(failed); },
       TRUE},
      {"made without UDS_SETBUDDYINT: an error, the position all the same",
       [&] { Send(plain, UDM_SETPOS32, 0, 6); return Send(plain, UDM_GETPOS); }, MAKELONG(6, 1)},
      {"its buddy keeps its text", [&] { return LRESULT(TextOf(buddy).empty()); }, 1},
      {"a number in the buddy", [&] { SetWindowTextW(other, L"42"); return Send(number, UDM_GETPOS); }, MAKELONG(42, 0)},
      {"32 bits, no error", [&] { return Send(number, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)) + failed; },
       42},
      {"a number outside the range", [&] { SetWindowTextW(other, L"250"); return LRESULT(HIWORD(Send(number, UDM_GETPOS))); },
       1},
      {"set answers the number typed before", [&] { SetWindowTextW(other, L"17"); return Send(number, UDM_SETPOS, 0, MAKELONG(30, 0)); },
       17},
      {"and writes the new one", [&] { return LRESULT(TextOf(other) == L"30"); }, 1},
      {"UDS_SETBUDDYINT taken away later changes nothing",
       [&] { SetWindowLongW(number, GWL_STYLE, GetWindowLongW(number, GWL_STYLE) & ~UDS_SETBUDDYINT);
             Send(number, UDM_SETPOS32, 0, 31); return LRESULT(TextOf(other) == L"31"); },
       1},
      {"decimal at first", [&] { return Send(number, UDM_GETBASE); }, 10},
      {"hexadecimal: the base before", [&] { return Send(number, UDM_SETBASE, 16); }, 10},
      {"written in hexadecimal", [&] { return LRESULT(TextOf(other) == L"0x1F"); }, 1},
      {"read in hexadecimal", [&] { SetWindowTextW(other, L"0x2A"); return Send(number, UDM_GETPOS); }, MAKELONG(42, 0)},
      {"no base 8", [&] { return Send(number, UDM_SETBASE, 8); }, 0},
      {"still hexadecimal", [&] { return Send(number, UDM_GETBASE); }, 16},
  };
  ExpectAnswers(steps);
}

}  // namespace
}  // namespace pocket::testing
