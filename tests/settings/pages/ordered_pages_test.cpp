// The Tabs and Contact Order pages seen from inside: an arrow held past
// either end of the list, and the tabs not yet defined.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_table.h"
#include "resource.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"
#include "user/input.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

// Reads the list box's rows top to bottom, count first and then each row by index, so a test can
// compare a whole order at once; an empty list gives an empty vector.
std::vector<std::wstring> Entries(HWND list) {
  std::vector<std::wstring> entries;
  int count = (int)SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    wchar_t text[260] = {};
    SendMessageW(list, LB_GETTEXT, i, (LPARAM)text);
    entries.push_back(text);
  }
  return entries;
}

// Presses the upper or lower arrow and keeps it pressed for `ms` of device
// time: the up-down repeats, faster the longer it is held.
void HoldArrow(HWND updown, bool up, int ms) {
  RECT arrows;
  GetWindowRect(updown, &arrows);
  // The press lands at the arrows' horizontal centre, just inside the top edge for the upper arrow
  // or the bottom edge for the lower one: a rectangle from 100 to 140 gives y 102 up and 137 down.
  POINT point = {(arrows.left + arrows.right) / 2, up ? arrows.top + 2 : arrows.bottom - 3};
  user::StylusDown(point);
  // While the stylus stays down, the thread's queued messages are dispatched in 50 ms slices, so
  // the up-down's repeats and the page's handlers run during the hold; 4000 ms makes 80 slices.
  for (int waited = 0; waited < ms; waited += 50) {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(50);
  }
  user::StylusUp(point);
}

const std::vector<std::wstring> kDefaultOrder = {L"Work Telephone", L"Mobile Telephone", L"Pager Number",
                                                 L"Home Telephone", L"Email Address"};

// One hold: the row selected first, which arrow is held, then the list and the selected row
// expected once both holds are over.
struct HoldCase {
  const char* name;
  int selected;
  bool up;
  std::vector<std::wstring> after;
  int selectedAfter;
};

// Traced: from row 3, Home Telephone, holding up lifts it past three rows to index 0 and the rows
// it passes shift down one; from row 1, Mobile Telephone, holding down sinks it past three rows to
// index 4. The last two cases start at the end they push against, so the order stays
// kDefaultOrder.
const HoldCase kHolds[] = {
    {"UpFromTheMiddleStopsAtTheTop", 3, true,
     {L"Home Telephone", L"Work Telephone", L"Mobile Telephone", L"Pager Number", L"Email Address"}, 0},
    {"DownFromTheMiddleStopsAtTheBottom", 1, false,
     {L"Work Telephone", L"Pager Number", L"Home Telephone", L"Email Address", L"Mobile Telephone"}, 4},
    {"UpOnTheFirstChangesNothing", 0, true, kDefaultOrder, 0},
    {"DownOnTheLastChangesNothing", 4, false, kDefaultOrder, 4},
};

class HeldArrow : public DeviceTest, public ::testing::WithParamInterface<HoldCase> {};

// Every step past an end is refused, and the refusal reaches the up-down:
// its position stays where the last allowed step left it.
TEST_P(HeldArrow, NeverWrapsTheOrder) {
  const HoldCase& c = GetParam();
  // Switched on before RunWizard starts the wizard, so the whole run, the holds included, uses
  // virtual time.
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  EXPECT_EQ(RunWizard(L"tabbed", {[&c] {
                                    Command(IDM_PAGE_FIRST + PAGE_CONTACTORDER);
                                    HWND page = PageTable[PAGE_CONTACTORDER].window;
                                    HWND list = GetDlgItem(page, IDC_ORDER_LIST);
                                    HWND updown = GetDlgItem(page, IDC_CONTACTORDER_SPIN);
                                    // LB_SETCURSEL sends the page no LBN_SELCHANGE, so the
                                    // selection is set without the page being told of it.
                                    SendMessageW(list, LB_SETCURSEL, c.selected, 0);
                                    // Four seconds reaches either end of the five rows from any
                                    // start; the position left then is recorded, and a second
                                    // equal hold must not move it, so steps refused past the end
                                    // are not counted by the up-down either.
                                    HoldArrow(updown, c.up, 4000);
                                    const LRESULT position = SendMessageW(updown, UDM_GETPOS, 0, 0);
                                    HoldArrow(updown, c.up, 4000);
                                    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS, 0, 0), position);
                                    EXPECT_EQ(Entries(list), c.after);
                                    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), c.selectedAfter);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

INSTANTIATE_TEST_SUITE_P(ContactOrder, HeldArrow, ::testing::ValuesIn(kHolds), CaseName());

using TabsPage = DeviceTest;

TEST_F(TabsPage, SaysWhenTheTabsAreNotDefinedAndItsArrowsDoNothing) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_TABS);
                                    HWND page = PageTable[PAGE_TABS].window;
                                    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_TABS_EXPLANATION)));
                                    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_TABS_UNDEFINED)));
                                    HWND list = GetDlgItem(page, IDC_ORDER_LIST);
                                    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
                                    // Delivers the one-step UDN_DELTAPOS the up-down would send
                                    // straight to the page; under the up-down's protocol a nonzero
                                    // return, here 1, refuses the change, so the arrows move
                                    // nothing while the list is empty.
                                    NMUPDOWN change = {};
                                    change.hdr.hwndFrom = GetDlgItem(page, IDC_TABS_SPIN);
                                    change.hdr.idFrom = IDC_TABS_SPIN;
                                    change.hdr.code = (UINT)UDN_DELTAPOS;
                                    change.iDelta = 1;
                                    EXPECT_EQ(SendMessageW(page, WM_NOTIFY, IDC_TABS_SPIN, (LPARAM)&change), 1);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

TEST_F(TabsPage, ListsTheNamesThatAreNotEmpty) {
  HKEY key;
  // The tabs value is seeded in the registry before the wizard starts, so it is there when the
  // page first opens.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Velmor\\Almanor4", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The doubled separator leaves an empty name between Tasks and Notes; the page skips it, so
  // three rows show, the first one selected.
  static const wchar_t tabs[] = L"Calendar\u2026Tasks\u2026\u2026Notes";
  RegSetValueExW(key, L"lTabs", 0, REG_SZ, (const BYTE*)tabs, sizeof(tabs));
  RegCloseKey(key);
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_TABS);
                                    HWND page = PageTable[PAGE_TABS].window;
                                    HWND list = GetDlgItem(page, IDC_ORDER_LIST);
                                    EXPECT_EQ(Entries(list), (std::vector<std::wstring>{L"Calendar", L"Tasks", L"Notes"}));
                                    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
                                    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_TABS_EXPLANATION)));
                                    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_TABS_UNDEFINED)));
                                    Command(IDCANCEL);
                                  }}),
            0);
}

}  // namespace
}  // namespace pocket::testing
