// The tab control: the user's pick is offered (TCN_SELCHANGING) and reported
// (TCN_SELCHANGE); TCM_SETCURSEL changes the selection silently.
#include <commctrl.h>

#include <functional>

#include "recorder.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

// Items take their text by i % 3, so a control with twelve items repeats these three labels four
// times.
const wchar_t* const kLabels[] = {L"Calendar", L"Tasks", L"Contacts"};

// Builds a tab control as a child of a Recorder window and gives it count items, three by default.
// Tests read the selection through Selection and pick items through TapTab.
struct Tabs {
  Recorder parent;
  HWND window;
  explicit Tabs(int count = 3) {
    // TCS_BOTTOM puts the row of tabs along the lower edge. ItemsSitInARowAlongTheBottom checks
    // that the first item's bottom equals the client bottom.
    window = Child(parent.window(), WC_TABCONTROLW, WS_BORDER | TCS_BOTTOM, {-3, -1, 241, 240}, 5);
    SendMessageW(window, CCM_SETVERSION, 0x020C, 0);
    for (int i = 0; i < count; ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(kLabels[i % 3]);
      // Each item is inserted at index i, which equals the number of items so far, so it always
      // goes at the end.
      SendMessageW(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Pump runs before any test clears parent.heard, so anything sent during creation is recorded
    // early and then discarded.
    Pump();
  }
  int Selection() const { return static_cast<int>(SendMessageW(window, TCM_GETCURSEL, 0, 0)); }
  // Taps the centre of the item's rectangle; an item spanning x 0 to 60 is tapped at x 30.
  void TapTab(int index) {
    RECT rect{};
    SendMessageW(window, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    Tap(window, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
};

// The tab notification codes come from unsigned arithmetic, so they are cast to int to match the
// code field of Heard.
const Heard kChanging{WM_NOTIFY, static_cast<int>(TCN_SELCHANGING)};
const Heard kChanged{WM_NOTIFY, static_cast<int>(TCN_SELCHANGE)};

enum class Action { kTap, kKeyRight, kSetCurSel };

// answer is what the parent is set to reply to notifications. In the refusal case it is 1, and
// then only TCN_SELCHANGING is heard and the selection stays at 0.
struct TabCase {
  const char* name;
  Action action;
  int index;
  LRESULT answer;
  std::vector<Heard> heard;
  int selection_after;
};

const TabCase kCases[] = {
    {"TapPicksAndNotifies", Action::kTap, 1, 0, {kChanging, kChanged}, 1},
    {"RefusedPickKeepsTheSelection", Action::kTap, 2, 1, {kChanging}, 0},
    {"TapOnTheSelectedTabSaysNothing", Action::kTap, 0, 0, {}, 0},
    {"ArrowKeyPicksTheNext", Action::kKeyRight, 0, 0, {kChanging, kChanged}, 1},
    {"SetCurSelSendsNothing", Action::kSetCurSel, 2, 0, {}, 2},
};

class TabPickTest : public DeviceTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabPickTest, Notifies) {
  const TabCase& c = GetParam();
  Tabs tabs;
  ASSERT_EQ(tabs.Selection(), 0);  // the first item inserted is selected
  // Clearing here leaves only the notifications caused by the action itself.
  tabs.parent.heard.clear();
  tabs.parent.Answer(c.answer);
  switch (c.action) {
    case Action::kTap:
      tabs.TapTab(c.index);
      break;
    case Action::kKeyRight:
      Key(tabs.window, VK_RIGHT);
      break;
    case Action::kSetCurSel:
      // TCM_SETCURSEL answers with the selection it replaces, which is item 0 here.
      EXPECT_EQ(SendMessageW(tabs.window, TCM_SETCURSEL, c.index, 0), 0);
      // Pump lets any notification the call might have queued arrive, so the empty list in
      // SetCurSelSendsNothing means nothing was sent.
      Pump();
      break;
  }
  EXPECT_EQ(tabs.parent.heard, c.heard);
  EXPECT_EQ(tabs.Selection(), c.selection_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabPickTest, ::testing::ValuesIn(kCases),
                         CaseName());

class TabTest : public DeviceTest {};

TEST_F(TabTest, ItemsSitInARowAlongTheBottom) {
  Tabs tabs;
  RECT client, first, second;
  GetClientRect(tabs.window, &client);
  ASSERT_TRUE(SendMessageW(tabs.window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
  ASSERT_TRUE(SendMessageW(tabs.window, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  // The row sits on the client's bottom edge, with the second item starting exactly where the
  // first ends.
  EXPECT_EQ(first.bottom, client.bottom);
  EXPECT_GT(first.bottom - first.top, 12);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(second.top, first.top);
  WCHAR text[16];
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // Sixteen characters are enough for L"Contacts" and its terminator.
  item.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(tabs.window, TCM_GETITEMW, 2, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, L"Contacts");
  // Index 7 is past the three items, so the call fails with -1.
  EXPECT_EQ(SendMessageW(tabs.window, TCM_SETCURSEL, 7, 0), -1);
}

// A row too long for the control: items past its arrows are not hit, and a
// scroll (as the arrows send it) brings one on show without choosing it.
TEST_F(TabTest, ARowTooLongScrollsWithoutChoosing) {
  // Twelve items are too wide for the control, so only the first few are laid out in view.
  Tabs tabs(12);
  tabs.parent.heard.clear();
  auto hit_at_centre = [&](int index) {
    RECT rect{};
    SendMessageW(tabs.window, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    TCHITTESTINFO hit{{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, 0};
    const LRESULT found = SendMessageW(tabs.window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The flags must agree with the index: TCHT_NOWHERE when nothing is found (negative result),
    // TCHT_ONITEM when an item is.
    EXPECT_EQ(hit.flags, found < 0 ? UINT{TCHT_NOWHERE} : UINT{TCHT_ONITEM});
    return found;
  };
  EXPECT_EQ(hit_at_centre(1), 1);
  EXPECT_EQ(hit_at_centre(10), -1);
  // This sends the same scroll message the arrows send, with position 10. Afterwards item 10 is
  // hit and item 1, now scrolled out, is not.
  SendMessageW(tabs.window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  EXPECT_EQ(hit_at_centre(10), 10);
  EXPECT_EQ(hit_at_centre(1), -1);
  // Even after pumping, the selection stays at 0 and the parent hears nothing, so scrolling never
  // counts as a pick.
  Pump();
  EXPECT_EQ(tabs.Selection(), 0);
  EXPECT_EQ(tabs.parent.heard, std::vector<Heard>{});
}

TEST_F(TabTest, AnswersAsDocumented) {
  Tabs tabs;
  const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  struct Step {
    const char* what;
    std::function<LRESULT()> ask;
    LRESULT answer;
    std::vector<Heard> heard;
  };
  // The steps share one control and run in order. The TCM_SETCURSEL steps answer with the previous
  // selection (0), and give -1 both for index 3, past the last item, and for -1. Unlike those,
  // TCM_SETCURFOCUS moves the selection and sends both notifications. Its step folds focus and
  // selection as 1 * 10 + 1 = 11. A focus past the end leaves the selection at 1. TCM_SETIMAGELIST
  // answers with the previous list, which is null here and so 0.
  const Step steps[] = {
      {"created clipping its siblings", [&] { return LRESULT((GetWindowLongW(tabs.window, GWL_STYLE) & WS_CLIPSIBLINGS) != 0); },
       1, {}},
      {"one row", [&] { return SendMessageW(tabs.window, TCM_GETROWCOUNT, 0, 0); }, 1, {}},
      {"select: the one before", [&] { return SendMessageW(tabs.window, TCM_SETCURSEL, 2, 0); }, 0, {}},
      {"selected", [&] { return LRESULT(tabs.Selection()); }, 2, {}},
      {"select past the end", [&] { return SendMessageW(tabs.window, TCM_SETCURSEL, 3, 0); }, -1, {}},
      {"select before the first", [&] { return SendMessageW(tabs.window, TCM_SETCURSEL, static_cast<WPARAM>(-1), 0); },
       -1, {}},
      {"the selection stays", [&] { return LRESULT(tabs.Selection()); }, 2, {}},
      {"focus moves the selection and tells", [&] { return SendMessageW(tabs.window, TCM_SETCURFOCUS, 1, 0); }, 0,
       {kChanging, kChanged}},
      {"focus and selection", [&] { return SendMessageW(tabs.window, TCM_GETCURFOCUS, 0, 0) * 10 + tabs.Selection(); }, 11,
       {}},
      {"focus past the end", [&] { SendMessageW(tabs.window, TCM_SETCURFOCUS, 5, 0); return LRESULT(tabs.Selection()); }, 1,
       {}},
      {"no image list", [&] { return SendMessageW(tabs.window, TCM_GETIMAGELIST, 0, 0); }, 0, {}},
      {"an image list: the one before", [&] { return SendMessageW(tabs.window, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)); },
       0, {}},
      {"the list kept", [&] { return LRESULT(SendMessageW(tabs.window, TCM_GETIMAGELIST, 0, 0) == reinterpret_cast<LRESULT>(images)); },
       1, {}},
      {"an item with an image grows by it", [&] { RECT before{}, after{};
                                                 SendMessageW(tabs.window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&before));
                                                 TCITEMW item{};
                                                 item.mask = TCIF_IMAGE;
                                                 item.iImage = 0;
                                                 // With only TCIF_IMAGE in the mask, the item keeps
                                                 // its text and gains image 0 from the 16-pixel list.
                                                 // Its width is expected to grow by 16 + 3.
                                                 SendMessageW(tabs.window, TCM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
                                                 SendMessageW(tabs.window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&after));
                                                 return LRESULT((after.right - after.left) - (before.right - before.left)); },
       16 + 3, {}},
  };
  // heard is cleared before every step, so each step's list covers only its own call.
  for (const Step& step : steps) {
    tabs.parent.heard.clear();
    EXPECT_EQ(step.ask(), step.answer) << step.what;
    EXPECT_EQ(tabs.parent.heard, step.heard) << step.what;
  }
  // The window is destroyed while the image list it was given still exists; the list goes
  // afterwards.
  DestroyWindow(tabs.window);
  ImageList_Destroy(images);
}

}  // namespace
}  // namespace pocket::testing
