// The fixed entries that page creation puts in the pages' lists.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "page_table.h"
#include "resource.h"
#include "support/device_fixture.h"
#include "wizard.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

// One list to check: its page, its control ID, how many entries it holds, and its first and last
// entry.
struct ListCase {
  int page;
  int control;
  int count;
  const wchar_t* first;
  const wchar_t* last;
};

// With the device's time format left at "h:mm:ss tt".
const ListCase kLists[] = {
    {PAGE_CALENDAR, IDC_CALENDAR_START_WD, 24, L"12:00 AM", L"11:00 PM"},
    {PAGE_CALENDAR, IDC_CALENDAR_END_WD, 24, L"12:00 AM", L"11:00 PM"},
    {PAGE_CALENDAR, IDC_CALENDAR_DV_POSITION, 26, L"Current Time", L"11:00 PM"},
    {PAGE_CONTACTS, IDC_CONTACTS_FORMAT, 4, L"By Company", L"By Last/First"},
    {PAGE_NOTES, IDC_NOTES_ZOOM, 5, L"75", L"300"},
    {PAGE_GENERAL, IDC_GENERAL_REMINDER, 7, L"None", L"1 hr"},
    {PAGE_PAGING, IDC_PAGING_AGENDA, 3, L"Scroll by Line", L"Scroll by Selection"},
    {PAGE_PAGING, IDC_PAGING_CONTACTS, 3, L"Scroll by Line", L"Scroll by Selection"},
};

// The buffer starts zeroed, so an index that the list doesn't have gives an empty string.
std::wstring Entry(HWND list, int index) {
  wchar_t text[100] = {};
  SendMessageW(list, CB_GETLBTEXT, index, (LPARAM)text);
  return text;
}

using PageLists = DeviceTest;

TEST_F(PageLists, HoldTheirFixedEntries) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    for (const ListCase& c : kLists) {
                                      // The page is chosen first because a page's controls exist
                                      // only after its first showing.
                                      Command(IDM_PAGE_FIRST + c.page);
                                      HWND list = GetDlgItem(PageTable[c.page].window, c.control);
                                      SCOPED_TRACE(c.control);
                                      EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), c.count);
                                      EXPECT_EQ(Entry(list, 0), c.first);
                                      EXPECT_EQ(Entry(list, c.count - 1), c.last);
                                    }
                                    HWND dayView = GetDlgItem(PageTable[PAGE_CALENDAR].window,
                                                              IDC_CALENDAR_DV_POSITION);
                                    // The day view list starts with two named entries, and from
                                    // index 2 it holds the 24 hours, which makes 2 + 24 = 26
                                    // entries.
                                    EXPECT_EQ(Entry(dayView, 1), L"First Appointment");
                                    EXPECT_EQ(Entry(dayView, 2), L"12:00 AM");
                                    Command(IDM_PAGE_FIRST + PAGE_MISC);
                                    HWND misc = GetDlgItem(PageTable[PAGE_MISC].window, IDC_MISC_VALUE_SPIN);
                                    // UDM_GETRANGE returns the upper limit in the low word and the
                                    // lower limit in the high word: from 0 to 32000.
                                    EXPECT_EQ(SendMessageW(misc, UDM_GETRANGE, 0, 0), MAKELONG(32000, 0));
                                    Command(IDCANCEL);
                                  }}),
            0);
}

// The 24-hour format is written before the run. In wizard mode the calendar page is made on start.
TEST_F(PageLists, HoursFollowTheDeviceTimeFormat) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"ControlPanel\\International", 0, nullptr, 0, 0, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  static const wchar_t format[] = L"HH:mm:ss";
  RegSetValueExW(key, L"sTimeFormat", 0, REG_SZ, (const BYTE*)format, sizeof(format));
  RegCloseKey(key);
  EXPECT_EQ(RunWizard(L"", {[] {
                              HWND start = GetDlgItem(PageTable[PAGE_CALENDAR].window, IDC_CALENDAR_START_WD);
                              // Seconds are dropped from the format. Index 13 being 13:00 shows
                              // there is one entry per hour from midnight.
                              EXPECT_EQ(Entry(start, 0), L"00:00");
                              EXPECT_EQ(Entry(start, 13), L"13:00");
                              EXPECT_EQ(Entry(start, 23), L"23:00");
                              Command(IDCANCEL);
                            }}),
            0);
}

}  // namespace
}  // namespace pocket::testing
