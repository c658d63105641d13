/*
 * Tests a list box control, and the list of a sorted combo box, by driving it the way a program
 * and a user would. The tests check the messages' answers, item data, how the selection, caret and
 * anchor follow inserts and deletes, single and multiple selection by stylus and keys, the calls
 * an owner-drawn list makes to its parent, scroll bars and sorting. MakeList builds each list
 * through the ControlTest harness, fills it and drops what setup notified. Answer tables pair a
 * name, a lambda and the expected result, and ExpectAnswers checks them in order, so each step
 * relies on the list as the steps before it left it.
 */
#include <functional>

#include "control_harness.h"
#include "support/answers.h"
#include "user/input.h"

namespace pocket::testing {
namespace {

class ListBoxTest : public ControlTest {
 protected:
  // Creates a bordered list with control id kId and adds items entries, cycling through the five
  // kNames, so entry 5 repeats entry 0. The result of Taken is dropped so that anything creation
  // and filling notified does not count in a test's later check of notifications.
  HWND MakeList(DWORD style, int items, RECT rect = {4, 4, 140, 68}) {
    const HWND list = Make(L"ListBox", nullptr, WS_BORDER | style, rect, kId);
    for (int i = 0; i < items; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNames[i % 5]));
    Taken();
    return list;
  }
  // Control id shared by every list here; each Command a test expects carries this id.
  static constexpr int kId = 1193;
  static constexpr const wchar_t* kNames[] = {L"Work Telephone", L"Mobile Telephone", L"Pager Number",
                                              L"Home Telephone", L"Email Address"};
};
TEST_F(ListBoxTest, AnswersKeepOrderDataAndSelection) {
  // Unsorted, so LB_ADDSTRING appends; LBS_NOTIFY is set so that the empty check at the end shows
  // the program's own messages notify nothing even when notification is on.
  const HWND list = MakeList(LBS_NOTIFY, 0);
  // Only the first character is read back, and it is compared with the single-letter entries added
  // below.
  wchar_t buffer[32] = {};
  // Contents traced: after the inserts [c,b,A,d]; deleting 0 gives [b,A,d] with the selection
  // moving from 2 to 1; inserting e at 1 and f at 0 gives [f,b,e,A,d] with the selection on A at
  // 3; g at 4 leaves it there.
  const Answer steps[] = {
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
      {"set data", [&] { return Send(list, LB_SETITEMDATA, 1, 8); }, TRUE},
      {"get data", [&] { return Send(list, LB_GETITEMDATA, 1); }, 8},
      {"data past end", [&] { return Send(list, LB_GETITEMDATA, 7); }, LB_ERR},
      {"set data past end", [&] { return Send(list, LB_SETITEMDATA, 7, 1); }, LB_ERR},
      {"select 2", [&] { return Send(list, LB_SETCURSEL, 2); }, 2},
      {"selected", [&] { return Send(list, LB_GETCURSEL); }, 2},
      {"delete before it", [&] { return Send(list, LB_DELETESTRING, 0); }, 3},
      {"selection follows", [&] { return Send(list, LB_GETCURSEL); }, 1},
      {"data follows", [&] { return Send(list, LB_GETITEMDATA, 0); }, 8},
      {"insert at the selected entry", [&] { return Send(list, LB_INSERTSTRING, 1, Text(L"e")); }, 1},
      {"selection stays on its entry", [&] { return Send(list, LB_GETCURSEL); }, 2},
      {"insert before it", [&] { return Send(list, LB_INSERTSTRING, 0, Text(L"f")); }, 0},
      {"selection stays again", [&] { return Send(list, LB_GETCURSEL); }, 3},
      {"insert after it", [&] { return Send(list, LB_INSERTSTRING, 4, Text(L"g")); }, 4},
      {"selection unmoved", [&] { return Send(list, LB_GETCURSEL); }, 3},
      {"its entry", [&] { Send(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)); return LRESULT(buffer[0]); }, 'A'},
      {"drop the three", [&] {
         // Deletes g, e and f, highest index first, so each index still names the intended entry
         // when its turn comes; the list returns to [b,A,d] with A selected at 1.
         for (int i : {4, 2, 0}) Send(list, LB_DELETESTRING, static_cast<WPARAM>(i));
         return Send(list, LB_GETCURSEL);
       }, 1},
      {"find exact ignoring case", [&] { return Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"a")); }, 1},
      {"find missing", [&] { return Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"zz")); }, LB_ERR},
      {"delete selected", [&] { return Send(list, LB_DELETESTRING, 1); }, 2},
      {"selection gone", [&] { return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"select past end", [&] { Send(list, LB_SETCURSEL, 0); return Send(list, LB_SETCURSEL, 5); }, LB_ERR},
      {"leaves none", [&] { return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"reset", [&] { Send(list, LB_SETCURSEL, 0); return Send(list, LB_RESETCONTENT); }, LB_OKAY},
      {"empty", [&] { return Send(list, LB_GETCOUNT) * 10 + Send(list, LB_GETCURSEL); }, -1},
  };
  // Steps run in table order; the final "empty" step folds count and selection into one number: 0
  // * 10 + LB_ERR (-1) gives -1.
  ExpectAnswers(steps);
  // The steps changed contents and selection many times, yet nothing may have reached the parent.
  EXPECT_EQ(Taken(), std::vector<Command>{}) << "the program's own changes are not notified";
}

// An owner-drawn list without LBS_HASSTRINGS, and any LBS_NODATA list, keeps
// the add, insert and find messages' lParam as item data: never read as text.
TEST_F(ListBoxTest, ListsWithoutTextKeepAndFindItemData) {
  // Braced DWORDs give the initializer list one element type; the second style checks that
  // LBS_SORT has no effect on item data, since 9 is added after 7 and lands at index 1.
  for (const DWORD style : {DWORD{LBS_OWNERDRAWFIXED}, DWORD{LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_SORT}}) {
    // Failures are tagged with the style of the pass they came from.
    SCOPED_TRACE(style);
    const HWND list = MakeList(style, 0);
    // Traced contents: data 7, then 9, then 3 inserted first gives [3,7,9]. Setting data at -1
    // changes every entry to 5, so entries 0 and 2 sum to 10.
    const Answer steps[] = {
        {"add data 7", [&] { return Send(list, LB_ADDSTRING, 0, 7); }, 0},
        {"add data 9, not sorted", [&] { return Send(list, LB_ADDSTRING, 0, 9); }, 1},
        {"insert data 3 first", [&] { return Send(list, LB_INSERTSTRING, 0, 3); }, 0},
        {"data kept", [&] { return Send(list, LB_GETITEMDATA, 1); }, 7},
        {"find by data", [&] { return Send(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 9); }, 2},
        {"find exact by data", [&] { return Send(list, LB_FINDSTRINGEXACT, 0, 3); }, 0},
        {"find missing data", [&] { return Send(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 4); }, LB_ERR},
        {"select by data", [&] { return Send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), 7); }, 1},
        {"selected", [&] { return Send(list, LB_GETCURSEL); }, 1},
        {"data of all", [&] { return Send(list, LB_SETITEMDATA, static_cast<WPARAM>(-1), 5); }, TRUE},
        {"all changed", [&] { return Send(list, LB_GETITEMDATA, 0) + Send(list, LB_GETITEMDATA, 2); }, 10},
    };
    ExpectAnswers(steps);
    // Each pass makes a new list with the same control id, so the old one is removed first.
    DestroyWindow(list);
  }
}

// Even with entry 1 selected, a single-selection list answers LB_ERR to the messages that read a
// selection set.
TEST_F(ListBoxTest, ASingleSelectionListHasNoSelectionSet) {
  const HWND list = MakeList(0, 3);
  Send(list, LB_SETCURSEL, 1);
  int items[3] = {};
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), LB_ERR);
  EXPECT_EQ(Send(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), LB_ERR);
}

// Lists with more than one selection: the selection messages, the caret
// (the entry with the focus) and the anchor (where an extended range starts).
TEST_F(ListBoxTest, MultipleSelectionAnswers) {
  // The same table runs against both multiple-selection styles.
  for (const DWORD style : {DWORD{LBS_MULTIPLESEL}, DWORD{LBS_EXTENDEDSEL}}) {
    SCOPED_TRACE(style);
    const HWND list = MakeList(style, 5);
    // Filled with -1 so a slot LB_GETSELITEMS left unwritten shows up as -1 rather than a valid
    // index.
    int items[5] = {-1, -1, -1, -1, -1};
    // Traced: entries 1 and 3 selected; the range 0 to 2 adds 0 and 2 for four; the backwards
    // range 3 to 1 clears 1 to 3, leaving entry 0 alone, so 1 * 10 + 1 gives 11. Deleting entry 0
    // moves the caret from 4 to 3 and the anchor from 2 to 1.
    const Answer steps[] = {
        {"none selected", [&] { return Send(list, LB_GETSELCOUNT); }, 0},
        {"select 1", [&] { return Send(list, LB_SETSEL, TRUE, 1); }, LB_OKAY},
        {"select 3", [&] { return Send(list, LB_SETSEL, TRUE, 3); }, LB_OKAY},
        {"select past the end", [&] { return Send(list, LB_SETSEL, TRUE, 9); }, LB_ERR},
        {"two selected", [&] { return Send(list, LB_GETSELCOUNT); }, 2},
        {"1 is", [&] { return Send(list, LB_GETSEL, 1); }, 1},
        {"2 is not", [&] { return Send(list, LB_GETSEL, 2); }, 0},
        {"state past the end", [&] { return Send(list, LB_GETSEL, 5); }, LB_ERR},
        {"which, room for one", [&] { return Send(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)); }, 1},
        {"the first of them", [&] { return LRESULT(items[0]); }, 1},
        {"which", [&] { return Send(list, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(items)); }, 2},
        {"the second of them", [&] { return LRESULT(items[1]); }, 3},
        {"range 0 to 2", [&] { return Send(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2)); }, LB_OKAY},
        {"four selected", [&] { return Send(list, LB_GETSELCOUNT); }, 4},
        {"range away, given backwards", [&] { return Send(list, LB_SELITEMRANGEEX, 3, 1); }, LB_OKAY},
        {"0 left", [&] { return Send(list, LB_GETSELCOUNT) * 10 + Send(list, LB_GETSEL, 0); }, 11},
        {"all", [&] { return Send(list, LB_SETSEL, TRUE, -1); }, LB_OKAY},
        {"all selected", [&] { return Send(list, LB_GETSELCOUNT); }, 5},
        {"none", [&] { return Send(list, LB_SETSEL, FALSE, -1); }, LB_OKAY},
        {"none selected again", [&] { return Send(list, LB_GETSELCOUNT); }, 0},
        {"no single selection to set", [&] { return Send(list, LB_SETCURSEL, 2); }, LB_ERR},
        {"no string to select", [&] { return Send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), Text(L"Pager")); },
         LB_ERR},
        {"anchor unset", [&] { return Send(list, LB_GETANCHORINDEX); }, -1},
        {"anchor", [&] { return Send(list, LB_SETANCHORINDEX, 2); }, LB_OKAY},
        {"anchor kept", [&] { return Send(list, LB_GETANCHORINDEX); }, 2},
        {"anchor past the end", [&] { return Send(list, LB_SETANCHORINDEX, 5); }, LB_ERR},
        {"caret", [&] { return Send(list, LB_SETCARETINDEX, 4, FALSE); }, LB_OKAY},
        {"caret kept", [&] { return Send(list, LB_GETCARETINDEX); }, 4},
        {"the current entry is the caret", [&] { return Send(list, LB_GETCURSEL); }, 4},
        {"caret past the end", [&] { return Send(list, LB_SETCARETINDEX, 7, FALSE); }, LB_ERR},
        {"deleting before moves them", [&] { Send(list, LB_DELETESTRING, 0); return Send(list, LB_GETCARETINDEX); },
         3},
        {"and the anchor", [&] { return Send(list, LB_GETANCHORINDEX); }, 1},
    };
    // As in the first test, none of these program-sent changes may notify.
    ExpectAnswers(steps);
    EXPECT_EQ(Taken(), std::vector<Command>{}) << "the program's own changes are not notified";
    // Removed before the next style's list is made with the same id.
    DestroyWindow(list);
  }
}

// A tap turns an entry of a multiple-selection list on or off; in an
// extended list it selects the entry alone, and with Shift the range from
// the anchor. Arrows move the focus of a multiple-selection list, the
// selection of an extended one.
TEST_F(ListBoxTest, MultipleSelectionByStylusAndKeys) {
  // One selection-change notification from the list, the expected result of most single actions.
  const std::vector<Command> change{{kId, LBN_SELCHANGE}};
  // Pump after each key event lets the Shift state reach the list before and after act runs; the
  // key is released afterwards so later cases start without it.
  auto with_shift = [](std::function<void()> act) {
    user::KeyDown(VK_SHIFT);
    Pump();
    act();
    user::KeyUp(VK_SHIFT);
    Pump();
  };
  // One input scenario: the style added to LBS_NOTIFY, the action, the notifications expected, the
  // selected entries in ascending order, and the caret afterwards.
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    std::vector<Command> sent;
    std::vector<int> selected;
    int caret;
  };
  // Every case starts from entry 1 selected with anchor and caret on it, so the ranges are counted
  // from 1: Shift and a tap on 3 give {1,2,3}, and two Shift+Down presses move the caret from 1 to
  // 3 with one notification each.
  const Case cases[] = {
      {"tap on", LBS_MULTIPLESEL, [](HWND l) { Tap(l, CentreOf(l, 2)); }, change, {1, 2}, 2},
      {"tap off", LBS_MULTIPLESEL, [](HWND l) { Tap(l, CentreOf(l, 1)); }, change, {}, 1},
      {"arrow moves the focus only", LBS_MULTIPLESEL, [](HWND l) { SetFocus(l); Press(VK_DOWN); }, {}, {1}, 2},
      {"space turns it on", LBS_MULTIPLESEL, [](HWND l) { SetFocus(l); Press(VK_DOWN); Press(VK_SPACE); }, change,
       {1, 2}, 2},
      {"extended tap selects alone", LBS_EXTENDEDSEL, [](HWND l) { Tap(l, CentreOf(l, 3)); }, change, {3}, 3},
      {"extended shift tap selects the range", LBS_EXTENDEDSEL,
       [&](HWND l) { with_shift([l] { Tap(l, CentreOf(l, 3)); }); }, change, {1, 2, 3}, 3},
      {"extended drag", LBS_EXTENDEDSEL, [](HWND l) { Drag(l, CentreOf(l, 0), CentreOf(l, 2)); }, change, {0, 1, 2},
       2},
      {"extended arrow", LBS_EXTENDEDSEL, [](HWND l) { SetFocus(l); Press(VK_DOWN); }, change, {2}, 2},
      {"extended shift arrow", LBS_EXTENDEDSEL,
       [&](HWND l) { SetFocus(l); with_shift([] { Press(VK_DOWN); Press(VK_DOWN); }); },
       {{kId, LBN_SELCHANGE}, {kId, LBN_SELCHANGE}}, {1, 2, 3}, 3},
  };
  for (const Case& c : cases) {
    // A taller rectangle than MakeList's default, with five entries.
    const HWND list = MakeList(LBS_NOTIFY | c.style, 5, {4, 4, 140, 84});
    // Sets the common starting state described for the cases: entry 1 selected, anchored and
    // holding the caret.
    Send(list, LB_SETSEL, TRUE, 1);
    Send(list, LB_SETANCHORINDEX, 1);
    Send(list, LB_SETCARETINDEX, 1, FALSE);
    // Drops anything the setup notified so only the action's notifications are compared.
    Taken();
    c.act(list);
    // Focus notifications are filtered out because several actions call SetFocus.
    EXPECT_EQ(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}), c.sent) << c.what;
    std::vector<int> selected(5);
    // Room for all five entries; the vector is then cut to the count LB_GETSELITEMS returns.
    selected.resize(static_cast<size_t>(Send(list, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(selected.data()))));
    EXPECT_EQ(selected, c.selected) << c.what;
    EXPECT_EQ(Send(list, LB_GETCARETINDEX), c.caret) << c.what;
    DestroyWindow(list);
  }
}

// LBS_NOSEL: entries are shown and scrolled, never selected, neither by taps
// and keys (which notify nothing) nor by the program's messages.
TEST_F(ListBoxTest, ANoSelectionListOnlyShows) {
  // Ten entries in the default rectangle, so that pressing down can scroll it; the second list
  // checks that LBS_NOSEL also wins over LBS_MULTIPLESEL.
  const HWND list = MakeList(LBS_NOTIFY | LBS_NOSEL, 10);
  const HWND several = MakeList(LBS_NOTIFY | LBS_NOSEL | LBS_MULTIPLESEL, 5, {4, 80, 140, 140});
  const Answer steps[] = {
      {"set the selection", [&] { return Send(list, LB_SETCURSEL, 1); }, LB_ERR},
      {"select by text", [&] { return Send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), Text(L"Pager")); }, LB_ERR},
      {"a tap selects nothing", [&] { Tap(list, CentreOf(list, 1)); return Send(list, LB_GETCURSEL); }, LB_ERR},
      {"keys select nothing",
       [&] {
         // Eight presses; the later "but scroll" step expects these presses to have moved the top
         // entry past 0.
         for (int i = 0; i < 8; ++i) Press(VK_DOWN);
         return Send(list, LB_GETCURSEL);
       },
       LB_ERR},
      {"but scroll", [&] { return static_cast<LRESULT>(Send(list, LB_GETTOPINDEX) > 0); }, TRUE},
      {"nothing notified", [&] { return static_cast<LRESULT>(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}).size()); },
       0},
      {"set one of several", [&] { return Send(several, LB_SETSEL, TRUE, 1); }, LB_ERR},
      {"set a range", [&] { return Send(several, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 3)); }, LB_ERR},
      {"set a range by index", [&] { return Send(several, LB_SELITEMRANGEEX, 0, 3); }, LB_ERR},
      {"a tap turns nothing on", [&] { Tap(several, CentreOf(several, 2)); return Send(several, LB_GETSELCOUNT); }, 0},
  };
  ExpectAnswers(steps);
}

// What an owner-drawn list asks its parent: WM_MEASUREITEM once at creation
// (fixed) or for each new entry (variable), then WM_DRAWITEM for each entry
// on show, with the entry's data and state.
struct OwnerCall {
  UINT message;
  UINT item;
  ULONG_PTR data;
  UINT state;
  LONG height;
  // Defaulted comparison lets whole call sequences be compared with EXPECT_EQ.
  bool operator==(const OwnerCall&) const = default;
};
// Used by googletest to print a call when a comparison fails; the message is shown in hex.
void PrintTo(const OwnerCall& call, std::ostream* out) {
  *out << "{0x" << std::hex << call.message << std::dec << ", " << call.item << ", " << call.data << ", "
       << call.state << ", " << call.height << "}";
}
// A window procedure gets no context pointer here, so OwnerProc records into this global, which
// each case clears first.
std::vector<OwnerCall> owner_calls;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
    EXPECT_EQ(measure->CtlType, static_cast<UINT>(ODT_LISTBOX));
    // Heights grow with the entry: 0 gives 12, 1 gives 14, 2 gives 16. A fixed list measures only
    // with itemID 0, so all its entries are 12 high.
    measure->itemHeight = 12 + 2 * measure->itemID;
    owner_calls.push_back({message, measure->itemID, measure->itemData, 0, static_cast<LONG>(measure->itemHeight)});
    // The message has been handled; the height set above is the answer.
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    EXPECT_EQ(draw->CtlType, static_cast<UINT>(ODT_LISTBOX));
    // Only full redraws are expected, since the list is painted once after being filled.
    EXPECT_EQ(draw->itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    owner_calls.push_back({message, draw->itemID, draw->itemData, draw->itemState,
                           draw->rcItem.bottom - draw->rcItem.top});
    return TRUE;
  }
  // Everything else gets default window handling.
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(ListBoxTest, OwnerDrawnListsAskTheirParent) {
  WNDCLASSW owner_class{};
  owner_class.lpfnWndProc = OwnerProc;
  owner_class.lpszClassName = L"LISTOWNER";
  RegisterClassW(&owner_class);
  // A visible top-level parent whose procedure answers and records the owner-draw messages.
  const HWND owner = CreateWindowExW(0, L"LISTOWNER", L"", WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr, nullptr,
                                     nullptr);
  struct Case {
    const char* what;
    DWORD style;
    std::vector<OwnerCall> calls;
  };
  // Fixed lists measure once, with item data 0, and variable lists once per added entry with its
  // data. Drawing follows for entries 0 to 2, and only entry 1, selected before the paint, has
  // ODS_SELECTED.
  const Case cases[] = {
      {"fixed", LBS_OWNERDRAWFIXED,
       {{WM_MEASUREITEM, 0, 0, 0, 12},
        {WM_DRAWITEM, 0, 7, 0, 12},
        {WM_DRAWITEM, 1, 8, ODS_SELECTED, 12},
        {WM_DRAWITEM, 2, 9, 0, 12}}},
      {"variable", LBS_OWNERDRAWVARIABLE,
       {{WM_MEASUREITEM, 0, 7, 0, 12},
        {WM_MEASUREITEM, 1, 8, 0, 14},
        {WM_MEASUREITEM, 2, 9, 0, 16},
        {WM_DRAWITEM, 0, 7, 0, 12},
        {WM_DRAWITEM, 1, 8, ODS_SELECTED, 14},
        {WM_DRAWITEM, 2, 9, 0, 16}}},
  };
  for (const Case& c : cases) {
    owner_calls.clear();
    // Created directly rather than through MakeList so that its parent is the recording owner
    // window.
    const HWND list = CreateWindowExW(0, L"ListBox", nullptr, WS_CHILD | WS_VISIBLE | c.style, 4, 4, 140, 120, owner,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    // Without LBS_HASSTRINGS these values are kept as item data and come back in itemData.
    for (LPARAM data : {7, 8, 9}) Send(list, LB_ADDSTRING, 0, data);
    Send(list, LB_SETCURSEL, 1);
    // Forces the paint now so that the WM_DRAWITEM calls are recorded before the comparison.
    UpdateWindow(list);
    EXPECT_EQ(owner_calls, c.calls) << c.what;
    RECT second{};
    Send(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // Entry 1 starts where entry 0 ends, and entry 0 is 12 high in both styles.
    EXPECT_EQ(second.top, 12) << c.what;
    // Entry 2's height equals the last recorded call's height: 12 for fixed, 16 for variable.
    EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 2), c.calls.back().height) << c.what;
    DestroyWindow(list);
  }
  DestroyWindow(owner);
}

// The list's own bars read the documented way, and GetListBoxInfo gives the
// entries one column shows.
TEST_F(ListBoxTest, ItsBarsAndRowsReadAsDocumented) {
  const HWND list = MakeList(WS_VSCROLL, 20, {4, 4, 84, 68});
  // The value GetListBoxInfo returns is taken as the number of entries one column shows.
  const int rows = static_cast<int>(GetListBoxInfo(list));
  EXPECT_GT(rows, 1);
  EXPECT_LT(rows, 20);
  // Scrolls so that entry 3 is at the top before the bar is read.
  Send(list, LB_SETTOPINDEX, 3);
  // SIF_ALL asks for range, page and position together.
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  // Range 0 to 19 for 20 entries, a page of one column's rows and the position equal to the top
  // index.
  EXPECT_EQ(std::vector<int>({info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos}),
            std::vector<int>({0, 19, rows, 3}));
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
  EXPECT_FALSE(GetScrollInfo(list, SB_HORZ, &info)) << "a list without WS_HSCROLL has no horizontal bar";
}

// A sorted list orders without regard to case, keeping equal entries in the
// order they came; a sorted combo box's list the same.
TEST_F(ListBoxTest, SortedListsOrderWithoutRegardToCase) {
  // Each window class's add, count and read messages are named here so one loop drives both.
  struct Case {
    const char* what;
    LPCWSTR window_class;
    DWORD style;
    UINT add, count, text;
  };
  const Case cases[] = {
      {"list box", L"ListBox", LBS_SORT, LB_ADDSTRING, LB_GETCOUNT, LB_GETTEXT},
      {"combo box", L"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, CB_ADDSTRING, CB_GETCOUNT, CB_GETLBTEXT},
  };
  for (const Case& c : cases) {
    const HWND list = Make(c.window_class, nullptr, c.style, {4, 4, 140, 68}, kId);
    // Entries that differ only in case come in an order opposite to a case-sensitive sort: "apple"
    // before "APPLE", and "Scroll by Page" before "scroll by line".
    for (const wchar_t* text : {L"banana", L"Cherry", L"apple", L"Scroll by Page", L"Banana2", L"scroll by line",
                                L"APPLE", L"Scroll by Selection", L"DejaVu Sans"})
      Send(list, c.add, 0, Text(text));
    std::vector<std::wstring> order;
    // The count is read again on every pass, through the class's own message.
    for (int i = 0; i < Send(list, c.count); ++i) {
      // 32 characters hold the longest entry, "Scroll by Selection", with its terminator.
      wchar_t buffer[32] = {};
      Send(list, c.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      order.push_back(buffer);
    }
    // "apple" stays before "APPLE" because it came first; "banana" sorts before "Banana2" as its
    // prefix; "line" sorts before "Page" without regard to case.
    EXPECT_EQ(order, (std::vector<std::wstring>{L"apple", L"APPLE", L"banana", L"Banana2", L"Cherry", L"DejaVu Sans",
                                                L"scroll by line", L"Scroll by Page", L"Scroll by Selection"}))
        << c.what;
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, StylusAndKeysSelectAndNotify) {
  const std::vector<Command> change{{kId, LBN_SELCHANGE}};
  // selected_before is sent with LB_SETCURSEL before the action; -1 starts the case with nothing
  // selected.
  struct Case {
    const char* what;
    DWORD style;
    int selected_before;
    std::function<void(HWND)> act;
    std::vector<Command> sent;
    int selected;
  };
  // A tap on an already selected entry, and any selection change without LBS_NOTIFY, must notify
  // nothing. The tap 12 pixels below entry 2's centre is expected to send LBN_SELCANCEL and clear
  // the selection. Keys that cannot move the selection any further notify nothing.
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
    // Three entries, so the last is 2 and End moves the selection from 0 to 2.
    const HWND list = MakeList(c.style, 3, {4, 4, 140, 84});
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(c.selected_before));
    // Drops the notifications of setup, including the LB_SETCURSEL above.
    Taken();
    c.act(list);
    EXPECT_EQ(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}), c.sent) << c.what;
    EXPECT_EQ(Send(list, LB_GETCURSEL), c.selected) << c.what;
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, ScrollBarsFollowTheContent) {
  // Twenty entries in a small rectangle with both bars, so the list must scroll to show the last
  // one.
  const HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL, 20, {4, 4, 84, 68});
  RECT client{};
  GetClientRect(list, &client);
  // A point near the bottom right of the client rectangle, which this test taps as the vertical
  // bar's down arrow; one tap is expected to scroll by one entry.
  const POINT down_arrow{client.right - 4, client.bottom - 16};
  Tap(list, down_arrow);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  SetFocus(list);
  // End selects the last entry, 19, and must scroll it fully into view.
  Press(VK_END);
  EXPECT_EQ(Send(list, LB_GETCURSEL), 19);
  RECT last{};
  Send(list, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom);
  Send(list, LB_SETCURSEL, 0);
  // Selecting entry 0 by message scrolls the list back to the top.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
  // Only the End key notified; the bar tap and the program's LB_SETCURSEL sent nothing.
  EXPECT_EQ(TakenWithout({LBN_SETFOCUS, LBN_KILLFOCUS}), (std::vector<Command>{{kId, LBN_SELCHANGE}}));
}

}  // namespace
}  // namespace pocket::testing
