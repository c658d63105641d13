#include <functional>

#include "control_harness.h"

namespace pocket::testing {
namespace {

class ListBoxTest : public ControlTest {
 protected:
  HWND MakeList(DWORD style, int items, RECT rect = {4, 4, 140, 68}) {
    const HWND list = Make(L"ListBox", nullptr, WS_BORDER | style, rect, kId);
    for (int i = 0; i < items; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNames[i % 5]));
    Taken();
    return list;
  }
  static POINT CentreOf(HWND list, int index) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  }

  static constexpr int kId = 1193;
  static constexpr const wchar_t* kNames[] = {L"Work Telephone", L"Mobile Telephone", L"Pager Number",
                                              L"Home Telephone", L"Email Address"};
};

LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageW(window, message, wparam, lparam);
}
LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }

TEST_F(ListBoxTest, AnswersKeepOrderDataAndSelection) {
  const HWND list = MakeList(LBS_NOTIFY, 0);
  wchar_t buffer[32] = {};
  struct Step {
    const char* what;
    std::function<LRESULT()> ask;
    LRESULT answer;
  };
  const Step steps[] = {
      {"no selection", [&] { return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"add b", [&] { return Send(list, LB_ADDSTRING, 0, Text(L"b")); }, 0},
      {"add A", [&] { return Send(list, LB_ADDSTRING, 0, Text(L"A")); }, 1},
      {"insert c at 0", [&] { return Send(list, LB_INSERTSTRING, 0, Text(L"c")); }, 0},
      {"insert at end", [&] { return Send(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), Text(L"d")); }, 3},
      {"insert past end", [&] { return Send(list, LB_INSERTSTRING, 9, Text(L"x")); }, LB_ERR},
      {"count", [&] { return Send(list, LB_GETCOUNT); }, 4},
      {"text 2", [&] { Send(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)); return LRESULT(buffer[0]); }, 'A'},
      {"text length", [&] { return Send(list, LB_GETTEXTLEN, 1); }, 1},
      {"text length past end", [&] { return Send(list, LB_GETTEXTLEN, 4); }, LB_ERR},
      {"set data", [&] { return Send(list, LB_SETITEMDATA, 1, 8); }, LB_OKAY},
      {"get data", [&] { return Send(list, LB_GETITEMDATA, 1); }, 8},
      {"data past end", [&] { return Send(list, LB_GETITEMDATA, 7); }, LB_ERR},
      {"select 2", [&] { return Send(list, LB_SETCURSEL, 2); }, 2},
      {"selected", [&] { return Send(list, LB_GETCURSEL); }, 2},
      {"delete before it", [&] { return Send(list, LB_DELETESTRING, 0); }, 3},
      {"selection follows", [&] { return Send(list, LB_GETCURSEL); }, 1},
      {"data follows", [&] { return Send(list, LB_GETITEMDATA, 0); }, 8},
      {"find exact ignoring case", [&] { return Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"a")); }, 1},
      {"find missing", [&] { return Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"zz")); }, LB_ERR},
      {"delete selected", [&] { return Send(list, LB_DELETESTRING, 1); }, 2},
      {"selection gone", [&] { return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"select past end", [&] { Send(list, LB_SETCURSEL, 0); return Send(list, LB_SETCURSEL, 5); }, LB_ERR},
      {"leaves none", [&] { return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"reset", [&] { Send(list, LB_SETCURSEL, 0); return Send(list, LB_RESETCONTENT); }, LB_OKAY},
      {"empty", [&] { return Send(list, LB_GETCOUNT) * 10 + Send(list, LB_GETCURSEL); }, -1},
  };
  for (const Step& step : steps) EXPECT_EQ(step.ask(), step.answer) << step.what;
  EXPECT_EQ(Taken(), std::vector<Command>{}) << "the program's own changes are not notified";
}

// An owner-drawn list without LBS_HASSTRINGS, and any LBS_NODATA list, keeps
// the add, insert and find messages' lParam as item data: never read as text.
TEST_F(ListBoxTest, ListsWithoutTextKeepAndFindItemData) {
  for (const DWORD style : {DWORD{LBS_OWNERDRAWFIXED}, DWORD{LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_SORT}}) {
    SCOPED_TRACE(style);
    const HWND list = MakeList(style, 0);
    struct Step {
      const char* what;
      std::function<LRESULT()> ask;
      LRESULT answer;
    };
    const Step steps[] = {
        {"add data 7", [&] { return Send(list, LB_ADDSTRING, 0, 7); }, 0},
        {"add data 9, not sorted", [&] { return Send(list, LB_ADDSTRING, 0, 9); }, 1},
        {"insert data 3 first", [&] { return Send(list, LB_INSERTSTRING, 0, 3); }, 0},
        {"data kept", [&] { return Send(list, LB_GETITEMDATA, 1); }, 7},
        {"find by data", [&] { return Send(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 9); }, 2},
        {"find exact by data", [&] { return Send(list, LB_FINDSTRINGEXACT, 0, 3); }, 0},
        {"find missing data", [&] { return Send(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 4); }, LB_ERR},
        {"select by data", [&] { return Send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), 7); }, 1},
        {"selected", [&] { return Send(list, LB_GETCURSEL); }, 1},
        {"data of all", [&] { return Send(list, LB_SETITEMDATA, static_cast<WPARAM>(-1), 5); }, LB_OKAY},
        {"all changed", [&] { return Send(list, LB_GETITEMDATA, 0) + Send(list, LB_GETITEMDATA, 2); }, 10},
    };
    for (const Step& step : steps) EXPECT_EQ(step.ask(), step.answer) << step.what;
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, ASingleSelectionListHasNoSelectionSet) {
  const HWND list = MakeList(0, 3);
  Send(list, LB_SETCURSEL, 1);
  int items[3] = {};
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), LB_ERR);
  EXPECT_EQ(Send(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), LB_ERR);
}

TEST_F(ListBoxTest, SortedListsOrderWithoutRegardToCase) {
  const HWND list = MakeList(LBS_SORT, 0);
  for (const wchar_t* text : {L"banana", L"Cherry", L"apple", L"Banana2", L"APPLE"})
    Send(list, LB_ADDSTRING, 0, Text(text));
  std::vector<std::wstring> order;
  for (int i = 0; i < Send(list, LB_GETCOUNT); ++i) {
    wchar_t buffer[16] = {};
    Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    order.push_back(buffer);
  }
  EXPECT_EQ(order, (std::vector<std::wstring>{L"apple", L"APPLE", L"banana", L"Banana2", L"Cherry"}));
}

TEST_F(ListBoxTest, StylusAndKeysSelectAndNotify) {
  const std::vector<Command> change{{kId, LBN_SELCHANGE}};
  struct Case {
    const char* what;
    DWORD style;
    int selected_before;
    std::function<void(HWND)> act;
    std::vector<Command> sent;
    int selected;
  };
  const Case cases[] = {
      {"tap", LBS_NOTIFY, -1, [](HWND l) { Tap(l, CentreOf(l, 2)); }, change, 2},
      {"tap the selected", LBS_NOTIFY, 2, [](HWND l) { Tap(l, CentreOf(l, 2)); }, {}, 2},
      {"tap without LBS_NOTIFY", 0, -1, [](HWND l) { Tap(l, CentreOf(l, 2)); }, {}, 2},
      {"drag", LBS_NOTIFY, -1, [](HWND l) { Drag(l, CentreOf(l, 0), CentreOf(l, 2)); }, change, 2},
      {"tap below the last", LBS_NOTIFY, 1, [](HWND l) { Tap(l, {20, CentreOf(l, 2).y + 12}); },
       {{kId, LBN_SELCANCEL}}, -1},
      {"down from none", LBS_NOTIFY, -1, [](HWND l) { SetFocus(l); Press(VK_DOWN); }, change, 0},
      {"down twice", LBS_NOTIFY, 0, [](HWND l) { SetFocus(l); Press(VK_DOWN); Press(VK_DOWN); },
       {{kId, LBN_SELCHANGE}, {kId, LBN_SELCHANGE}}, 2},
      {"down at the bottom", LBS_NOTIFY, 2, [](HWND l) { SetFocus(l); Press(VK_DOWN); }, {}, 2},
      {"up at the top", LBS_NOTIFY, 0, [](HWND l) { SetFocus(l); Press(VK_UP); }, {}, 0},
      {"end", LBS_NOTIFY, 0, [](HWND l) { SetFocus(l); Press(VK_END); }, change, 2},
  };
  for (const Case& c : cases) {
    const HWND list = MakeList(c.style, 3, {4, 4, 140, 84});
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(c.selected_before));
    Taken();
    c.act(list);
    EXPECT_EQ(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}), c.sent) << c.what;
    EXPECT_EQ(Send(list, LB_GETCURSEL), c.selected) << c.what;
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, ScrollBarsFollowTheContent) {
  const HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL, 20, {4, 4, 84, 68});
  RECT client{};
  GetClientRect(list, &client);
  const POINT down_arrow{client.right - 4, client.bottom - 16};
  Tap(list, down_arrow);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  SetFocus(list);
  Press(VK_END);
  EXPECT_EQ(Send(list, LB_GETCURSEL), 19);
  RECT last{};
  Send(list, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom);
  Send(list, LB_SETCURSEL, 0);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
  EXPECT_EQ(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}), (std::vector<Command>{{kId, LBN_SELCHANGE}}));
}

}  // namespace
}  // namespace pocket::testing
