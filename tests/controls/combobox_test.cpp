/*
 * Tests of the ComboBox control, run on the recording parent of the ControlTest harness. Each test
 * creates combo boxes, sends CB_ messages or drives stylus and key input, and then compares three
 * things with expected values: the answers, the notifications the parent recorded, and sometimes
 * drawn pixels. MakeCombo fills a box with the seven kReminders entries and drains the record, so
 * a test sees only what its own steps cause. The owner-drawn test creates its own parent, whose
 * procedure ComboOwnerProc logs WM_MEASUREITEM and WM_DRAWITEM into the file-level owner_calls for
 * checking after creation, update and drop-down.
 */
#include <functional>

#include "control_harness.h"
#include "support/answers.h"

namespace pocket::testing {
namespace {

// Every combo box here is created with this id, and it is what the recorded Commands carry; the
// second box of the focus test uses kId + 1.
constexpr int kId = 1018;
// Indexes used below: 1 is "5 min", 3 is "15 min" (six characters), 4 is "30 min", 5 is "45 min"
// and 6 is "1 hr" (four characters).
const wchar_t* const kReminders[] = {L"None", L"5 min", L"10 min", L"15 min", L"30 min", L"45 min", L"1 hr"};

// The combo box's dropped list: the window just below the field.
HWND DroppedList(HWND combo) {
  // The point five pixels below the field's bottom-left corner is looked up in screen coordinates.
  // This only finds the list while it is dropped; otherwise it finds whatever lies beneath, such
  // as the parent.
  RECT field{};
  GetWindowRect(combo, &field);
  return WindowFromPoint({field.left + 5, field.bottom + 5});
}

class ComboBoxTest : public ControlTest {
 protected:
  // The rectangle {60, 30, 150, 130} is 90 wide and 100 tall, and the height left below the field
  // is the room the dropped list gets. Taken discards the notifications of creation and of the
  // seven CB_ADDSTRING calls.
  HWND MakeCombo(DWORD style) {
    const HWND combo = Make(L"ComboBox", nullptr, style | WS_VSCROLL | WS_TABSTOP, {60, 30, 150, 130}, kId);
    for (const wchar_t* text : kReminders) Send(combo, CB_ADDSTRING, 0, Text(text));
    Taken();
    return combo;
  }
};

TEST_F(ComboBoxTest, AnswersFindAndSelect) {
  const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
  // The info is fetched once up front so that the "the list's entries too" step has hwndList. The
  // lambdas capture info by reference, so the later "info" step refreshes it in place for the
  // checks after it.
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  // The steps run in order on one box, and each sees the state the steps before it left. After
  // "select 3", the shown text is "15 min" (length 6). After "reset", the box is empty with no
  // selection. The dropped width starts at the field's width, 150 - 60 = 90. Setting the field
  // height (item -1) to 24 also makes the window 24 tall. An entry height of 0 is refused.
  const Answer steps[] = {
      {"count", [&] { return Send(combo, CB_GETCOUNT); }, 7},
      {"no selection", [&] { return Send(combo, CB_GETCURSEL); }, CB_ERR},
      {"select 3", [&] { return Send(combo, CB_SETCURSEL, 3); }, 3},
      {"selected", [&] { return Send(combo, CB_GETCURSEL); }, 3},
      {"shown text length", [&] { return LRESULT(GetWindowTextLengthW(combo)); }, 6},
      {"text length", [&] { return Send(combo, CB_GETLBTEXTLEN, 6); }, 4},
      {"set data", [&] { return Send(combo, CB_SETITEMDATA, 4, 30); }, TRUE},
      {"get data", [&] { return Send(combo, CB_GETITEMDATA, 4); }, 30},
      {"find ignoring case", [&] { return Send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"1 HR")); }, 6},
      {"find whole text only", [&] { return Send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(L"1")); }, CB_ERR},
      {"select past the end", [&] { return Send(combo, CB_SETCURSEL, 24); }, CB_ERR},
      {"leaves none", [&] { return Send(combo, CB_GETCURSEL); }, CB_ERR},
      {"insert", [&] { return Send(combo, CB_INSERTSTRING, 0, Text(L"first")); }, 0},
      {"reset", [&] { Send(combo, CB_SETCURSEL, 1); Send(combo, CB_RESETCONTENT); return Send(combo, CB_GETCOUNT); }, 0},
      {"none after reset", [&] { return Send(combo, CB_GETCURSEL); }, CB_ERR},
      {"dropped width is the field's", [&] { return Send(combo, CB_GETDROPPEDWIDTH); }, 90},
      {"a wider dropped list", [&] { return Send(combo, CB_SETDROPPEDWIDTH, 120); }, 120},
      {"its width kept", [&] { return Send(combo, CB_GETDROPPEDWIDTH); }, 120},
      {"never narrower than the field", [&] { return Send(combo, CB_SETDROPPEDWIDTH, 10); }, 90},
      {"entry height", [&] { return Send(combo, CB_SETITEMHEIGHT, 0, 17); }, CB_OKAY},
      {"entry height kept", [&] { return Send(combo, CB_GETITEMHEIGHT, 0); }, 17},
      {"the list's entries too", [&] { return Send(info.hwndList, LB_GETITEMHEIGHT, 0); }, 17},
      {"field height", [&] { return Send(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 24); }, CB_OKAY},
      {"field height kept", [&] { return Send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)); }, 24},
      {"the window fits its field", [&] { RECT r{}; GetWindowRect(combo, &r); return LRESULT(r.bottom - r.top); }, 24},
      {"no height", [&] { return Send(combo, CB_SETITEMHEIGHT, 0, 0); }, CB_ERR},
      {"info of the wrong size", [&] { COMBOBOXINFO small{}; return LRESULT(GetComboBoxInfo(combo, &small)); }, FALSE},
      {"info", [&] { return LRESULT(GetComboBoxInfo(combo, &info)); }, TRUE},
      {"info names the combo box", [&] { return LRESULT(info.hwndCombo == combo); }, 1},
      {"a drop-down list is its own field", [&] { return LRESULT(info.hwndItem == combo); }, 1},
      {"the button at the right end", [&] { return LRESULT(info.rcButton.right); }, 90},
      {"the field left of the button", [&] { return LRESULT(info.rcItem.right <= info.rcButton.left); }, 1},
      {"the button is up while closed", [&] { return LRESULT(info.stateButton); }, 0},
  };
  ExpectAnswers(steps);
  // None of these messages notifies the parent, not even CB_SETCURSEL or CB_RESETCONTENT.
  EXPECT_EQ(Taken(), std::vector<Command>{});
}

TEST_F(ComboBoxTest, TheListOpensOverThePageAndClosesOnAChoiceOrATapOutside) {
  // A choice of a different entry ends with CBN_SELCHANGE after CBN_CLOSEUP. The same entry ends
  // at CBN_CLOSEUP, and a cancel sends CBN_SELENDCANCEL in place of CBN_SELENDOK.
  const std::vector<Command> chose_other{{kId, CBN_DROPDOWN}, {kId, CBN_SELENDOK}, {kId, CBN_CLOSEUP},
                                         {kId, CBN_SELCHANGE}};
  const std::vector<Command> chose_same{{kId, CBN_DROPDOWN}, {kId, CBN_SELENDOK}, {kId, CBN_CLOSEUP}};
  const std::vector<Command> cancelled{{kId, CBN_DROPDOWN}, {kId, CBN_SELENDCANCEL}, {kId, CBN_CLOSEUP}};
  struct Case {
    const char* what;
    std::function<void(HWND combo, HWND list)> act;
    std::vector<Command> sent;
    // The combo box's selection expected after the case, starting from 3.
    int selected;
  };
  // Every case starts from selection 3 with the list dropped. Entry 4 differs from it, so a tap on
  // 4 or Down then Enter counts as another choice. Escape keeps 3 even after Down moved the list's
  // highlight. The point (10, 250) is in the parent's client coordinates, below the dropped list.
  const Case cases[] = {
      {"entry tapped", [](HWND, HWND l) { Tap(l, CentreOf(l, 4)); }, chose_other, 4},
      {"same entry tapped", [](HWND, HWND l) { Tap(l, CentreOf(l, 3)); }, chose_same, 3},
      {"tap outside", [this](HWND, HWND) { Tap(parent_, {10, 250}); }, cancelled, 3},
      {"tap on the field", [](HWND c, HWND) { Tap(c, {5, 5}); }, cancelled, 3},
      {"arrow and enter", [](HWND, HWND) { Press(VK_DOWN); Press(VK_RETURN); }, chose_other, 4},
      {"arrow and escape", [](HWND, HWND) { Press(VK_DOWN); Press(VK_ESCAPE); }, cancelled, 3},
  };
  for (const Case& c : cases) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    Send(combo, CB_SETCURSEL, 3);
    // A drop-down list has no edit part, so a tap anywhere on the field drops the list.
    Tap(combo, {5, 5});
    const HWND list = DroppedList(combo);
    // If no list had opened, DroppedList would have found the parent under the field.
    ASSERT_NE(list, GetParent(combo)) << c.what;
    ASSERT_NE(list, nullptr) << c.what;
    EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE)) << c.what;
    RECT field{}, dropped{};
    GetWindowRect(combo, &field);
    GetWindowRect(list, &dropped);
    // The list opens directly under the field, edge to edge.
    EXPECT_EQ(dropped.top, field.bottom) << c.what;
    // The list's highlight starts on the combo box's selection.
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3) << c.what;
    c.act(combo, list);
    EXPECT_FALSE(IsWindowVisible(list)) << c.what;
    EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE)) << c.what;
    // Focus notices are dropped, because when they arrive depends on the act.
    EXPECT_EQ(TakenWithout({CBN_SETFOCUS, CBN_KILLFOCUS}), c.sent) << c.what;
    EXPECT_EQ(Send(combo, CB_GETCURSEL), c.selected) << c.what;
    // Each case makes a new box at the same place with the same id, so the old one must go before
    // DroppedList looks again.
    DestroyWindow(combo);
  }
}

// The focus leaves for no window (its page hidden), then comes back to the
// other combo box: only the one with the focus shows its selection lit.
TEST_F(ComboBoxTest, OnlyTheComboBoxWithTheFocusShowsItsSelectionLit) {
  const HWND first = MakeCombo(CBS_DROPDOWNLIST);
  // Placed lower, at y 160, so its field does not overlap the first; it has its own id and one
  // entry.
  const HWND second = Make(L"ComboBox", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {60, 160, 150, 260}, kId + 1);
  Send(second, CB_ADDSTRING, 0, Text(L"None"));
  Send(first, CB_SETCURSEL, 3);
  Send(second, CB_SETCURSEL, 0);
  const auto lit = [](HWND combo) {
    // UpdateWindow runs any pending paint first, so the pixel read reflects the current focus.
    // Pixel (3, 3) lies inside the field's selection area.
    UpdateWindow(combo);
    const HDC dc = GetDC(combo);
    const bool highlighted = GetPixel(dc, 3, 3) == GetSysColor(COLOR_HIGHLIGHT);
    ReleaseDC(combo, dc);
    return highlighted;
  };
  SetFocus(first);
  EXPECT_TRUE(lit(first));
  // The focus goes to no window, so neither box has it.
  SetFocus(nullptr);
  EXPECT_FALSE(lit(first));
  SetFocus(second);
  EXPECT_FALSE(lit(first));
  EXPECT_TRUE(lit(second));
}

// The dropped list ends on a whole entry, whatever room the creation height left.
TEST_F(ComboBoxTest, TheDroppedListEndsOnAWholeEntry) {
  // Creation heights that leave different room below the field. The list's client height must
  // still be a whole number of entries.
  for (int height : {90, 97, 103}) {
    const HWND combo = Make(L"ComboBox", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, {60, 30, 150, 30 + height}, kId);
    for (const wchar_t* text : kReminders) Send(combo, CB_ADDSTRING, 0, Text(text));
    // CB_SHOWDROPDOWN drops the list without input.
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    const HWND list = DroppedList(combo);
    RECT rows{};
    GetClientRect(list, &rows);
    // With a remainder of zero, the last visible entry is shown whole.
    EXPECT_EQ(rows.bottom % Send(combo, CB_GETITEMHEIGHT, 0), 0) << height;
    Send(combo, CB_SHOWDROPDOWN, FALSE);
    DestroyWindow(combo);
  }
}

TEST_F(ComboBoxTest, ArrowsOnTheClosedFieldChangeTheSelection) {
  const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
  SetFocus(combo);
  Taken();
  // The first Down selects entry 0 from no selection, the second selects 1, and Up returns to 0.
  // Each move sends CBN_SELCHANGE although the list stays closed.
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press(VK_UP);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  EXPECT_EQ(TakenWithout({CBN_SETFOCUS, CBN_KILLFOCUS}),
            (std::vector<Command>{{kId, CBN_SELCHANGE}, {kId, CBN_SELCHANGE}, {kId, CBN_SELCHANGE}}));
}

TEST_F(ComboBoxTest, DropDownShowsTheSelectionInItsEditField) {
  const HWND combo = MakeCombo(CBS_DROPDOWN);
  // With CBS_DROPDOWN, the field is an edit control that is the combo box's child window.
  const HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  Send(combo, CB_SETCURSEL, 5);
  wchar_t buffer[16] = {};
  GetWindowTextW(edit, buffer, 16);
  EXPECT_EQ(std::wstring(buffer), L"45 min");
  SetFocus(edit);
  // Selecting all of the edit's text makes the typed "7" replace it, and the combo box's window
  // text then reads "7".
  Send(edit, EM_SETSEL, 0, -1);
  Type(L"7");
  GetWindowTextW(combo, buffer, 16);
  EXPECT_EQ(std::wstring(buffer), L"7");
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 5) << "typing does not move the list's selection";
  // The combo box passes the edit's change on as CBN_EDITUPDATE, then CBN_EDITCHANGE.
  EXPECT_EQ(TakenWithout({CBN_SETFOCUS, CBN_KILLFOCUS}),
            (std::vector<Command>{{kId, CBN_EDITUPDATE}, {kId, CBN_EDITCHANGE}}));
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  EXPECT_EQ(info.hwndItem, edit);
}

// The parent hears CBN_SELCHANGE while the field still shows the entry before.
TEST_F(ComboBoxTest, TheFieldChangesAfterSelChange) {
  const HWND combo = MakeCombo(CBS_DROPDOWN);
  Send(combo, CB_SETCURSEL, 5);
  Taken();
  RECT client{};
  GetClientRect(combo, &client);
  // Four pixels in from the right edge, at mid height, is on the drop button rather than the edit
  // part.
  Tap(combo, {client.right - 4, client.bottom / 2});
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  // While the list is dropped, the button stays reported as pressed.
  EXPECT_EQ(info.stateButton, static_cast<DWORD>(STATE_SYSTEM_PRESSED));
  Tap(info.hwndList, CentreOf(info.hwndList, 1));
  EXPECT_EQ(TakenWithout({CBN_SETFOCUS, CBN_KILLFOCUS}).back(), (Command{kId, CBN_SELCHANGE}));
  // The parent captured the combo box's text when CBN_SELCHANGE, the last notice, arrived. At that
  // point the field still showed entry 5.
  EXPECT_EQ(text_at_last_notice, L"45 min");
  wchar_t buffer[16] = {};
  GetWindowTextW(combo, buffer, 16);
  EXPECT_EQ(std::wstring(buffer), L"5 min");
}

// What an owner-drawn combo box asks its parent, as its own (ODT_COMBOBOX, its
// id, its handle): the field's height (item -1) and the entries' at creation,
// the field drawn with ODS_COMBOBOXEDIT, the dropped list's entries drawn.
struct OwnerCall {
  UINT message;
  UINT type;
  UINT id;
  // Cast to int so that the field's item id appears as -1.
  int item;
  // Without CBS_HASSTRINGS, an owner-drawn combo box keeps each CB_ADDSTRING lParam as the item
  // data, so these are 7 and 8.
  ULONG_PTR data;
  // The itemState with ODS_FOCUS masked off, so focus does not affect the comparison. It is always
  // 0 for WM_MEASUREITEM.
  UINT state;
  // For WM_DRAWITEM, whether hwndItem was the combo box itself. WM_MEASUREITEM is always recorded
  // as true.
  bool from_combo;
  bool operator==(const OwnerCall&) const = default;
};
// gtest uses this to print calls when the vectors differ; message and state are printed in hex.
void PrintTo(const OwnerCall& call, std::ostream* out) {
  *out << "{0x" << std::hex << call.message << std::dec << ", type " << call.type << ", id " << call.id << ", item "
       << call.item << ", data " << call.data << ", state 0x" << std::hex << call.state << std::dec << ", "
       << (call.from_combo ? "combo" : "other") << "}";
}
// File-level because a window procedure cannot capture. The test clears it before each phase.
std::vector<OwnerCall> owner_calls;
HWND owned_combo = nullptr;

LRESULT CALLBACK ComboOwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
    // The same height, 14, is answered for the entries and for the field (item -1).
    measure->itemHeight = 14;
    owner_calls.push_back({message, measure->CtlType, measure->CtlID, static_cast<int>(measure->itemID),
                           measure->itemData, 0, true});
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    owner_calls.push_back({message, draw->CtlType, draw->CtlID, static_cast<int>(draw->itemID), draw->itemData,
                           draw->itemState & ~ODS_FOCUS, draw->hwndItem == owned_combo});
    return TRUE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(ComboBoxTest, OwnerDrawnComboBoxesAskTheirParent) {
  WNDCLASSW owner_class{};
  owner_class.lpfnWndProc = ComboOwnerProc;
  owner_class.lpszClassName = L"COMBOOWNER";
  RegisterClassW(&owner_class);
  const HWND owner =
      CreateWindowExW(0, L"COMBOOWNER", L"", WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr, nullptr, nullptr);
  owner_calls.clear();
  owned_combo = nullptr;
  // Owner-drawn fixed with no CBS_HASSTRINGS, and a child of the logging owner rather than of the
  // harness parent.
  const HWND combo = CreateWindowExW(0, L"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST |
                                         CBS_OWNERDRAWFIXED, 10, 10, 120, 100, owner,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
  // Set only after CreateWindowExW returns. Measuring during creation needs no handle, and the
  // drawing checked below happens at UpdateWindow, after this line.
  owned_combo = combo;
  for (LPARAM data : {7, 8}) Send(combo, CB_ADDSTRING, 0, data);
  Send(combo, CB_SETCURSEL, 1);
  UpdateWindow(combo);
  // Creation measures entry 0 and then the field. Updating then draws the field alone, with
  // ODS_COMBOBOXEDIT, for selected item 1 and its data 8.
  const std::vector<OwnerCall> created{
      {WM_MEASUREITEM, ODT_COMBOBOX, kId, 0, 0, 0, true},
      {WM_MEASUREITEM, ODT_COMBOBOX, kId, -1, 0, 0, true},
      {WM_DRAWITEM, ODT_COMBOBOX, kId, 1, 8, ODS_COMBOBOXEDIT, true},
  };
  EXPECT_EQ(owner_calls, created);
  RECT field{};
  GetClientRect(combo, &field);
  EXPECT_EQ(field.bottom, 14 + 6) << "the field is as tall as the parent measured item -1";
  owner_calls.clear();
  Send(combo, CB_SHOWDROPDOWN, TRUE);
  // The dropped list is painted now, so its entries are drawn before they are checked.
  UpdateWindow(DroppedList(combo));
  const std::vector<OwnerCall> dropped{
      {WM_DRAWITEM, ODT_COMBOBOX, kId, 0, 7, 0, true},
      {WM_DRAWITEM, ODT_COMBOBOX, kId, 1, 8, ODS_SELECTED, true},
  };
  std::vector<OwnerCall> entries;
  // Field redraws are filtered out, which leaves the list's entries: 0 plain and 1 drawn as
  // ODS_SELECTED.
  for (const OwnerCall& call : owner_calls)
    if (!(call.state & ODS_COMBOBOXEDIT)) entries.push_back(call);
  EXPECT_EQ(entries, dropped);
  // Destroying the owner also destroys its child combo box.
  DestroyWindow(owner);
}

}  // namespace
}  // namespace pocket::testing
