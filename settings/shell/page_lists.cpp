// The fixed entries of the pages' lists: string resources and the whole hours
// of the day in the device's time format.
#include <windows.h>
#include <commctrl.h>

#include "page_lists.h"
#include "page_table.h"
#include "resource.h"
#include "wizard.h"

// Room for one entry with its terminator; LoadStringW cuts longer strings to fit.
#define ENTRY_CAPACITY 100
#define HOURS_PER_DAY 24

// A list with no strings of its own: the 0 ends it at once, so only the hours go in.
static const UINT NoStrings[] = {0};
static const UINT DayViewPositions[] = {IDS_CURRENT_TIME, IDS_FIRST_APPOINTMENT, 0};
static const UINT ContactFormats[] = {IDS_FORMAT_COMPANY, IDS_FORMAT_FILEAS, IDS_FORMAT_FIRSTLAST,
                                      IDS_FORMAT_LASTFIRST, 0};
static const UINT Zooms[] = {IDS_ZOOM_75, IDS_ZOOM_100, IDS_ZOOM_150, IDS_ZOOM_200, IDS_ZOOM_300, 0};
static const UINT Reminders[] = {IDS_REMINDER_NONE, IDS_REMINDER_5MIN, IDS_REMINDER_10MIN, IDS_REMINDER_15MIN,
                                 IDS_REMINDER_30MIN, IDS_REMINDER_45MIN, IDS_REMINDER_1HR, 0};
// The paging lists sort their entries; this order is already the sorted one.
static const UINT Scrolling[] = {IDS_SCROLL_LINE, IDS_SCROLL_PAGE, IDS_SCROLL_SELECTION, 0};

// One combo box filled when its page is created; a page may have several rows.
struct PAGE_LIST {
  int page;
  int control;           // a combo box
  const UINT* strings;   // appended first, ending with 0
  bool hours;            // then the 24 whole hours
};

// Entries go in strings first and hours after, so a list's positions follow that order: on the Day
// View position list, positions 0 and 1 are the two strings and position 2 is midnight.
static const PAGE_LIST PageLists[] = {
    {PAGE_CALENDAR, IDC_CALENDAR_START_WD, NoStrings, true},
    {PAGE_CALENDAR, IDC_CALENDAR_END_WD, NoStrings, true},
    {PAGE_CALENDAR, IDC_CALENDAR_DV_POSITION, DayViewPositions, true},
    {PAGE_CONTACTS, IDC_CONTACTS_FORMAT, ContactFormats, false},
    {PAGE_NOTES, IDC_NOTES_ZOOM, Zooms, false},
    {PAGE_GENERAL, IDC_GENERAL_REMINDER, Reminders, false},
    {PAGE_PAGING, IDC_PAGING_AGENDA, Scrolling, false},
    {PAGE_PAGING, IDC_PAGING_DAY, Scrolling, false},
    {PAGE_PAGING, IDC_PAGING_WEEK, Scrolling, false},
    {PAGE_PAGING, IDC_PAGING_NOTES, Scrolling, false},
    {PAGE_PAGING, IDC_PAGING_TASKS, Scrolling, false},
    {PAGE_PAGING, IDC_PAGING_CONTACTS, Scrolling, false},
};

// One up-down given its limits when its page is created.
struct PAGE_RANGE {
  int page;
  int control;  // an up-down
  WORD lower;
  WORD upper;
};

// The Miscellaneous page's value spin runs from 0 to 32000.
static const PAGE_RANGE PageRanges[] = {
    {PAGE_MISC, IDC_MISC_VALUE_SPIN, 0, 32000},
};

// Only wHour is set, with minutes and seconds left at 0, so the entries run from midnight to the
// last whole hour in the user's time format.
static void AppendHours(HWND list) {
  SYSTEMTIME time = {};
  for (WORD hour = 0; hour < HOURS_PER_DAY; ++hour) {
    time.wHour = hour;
    WCHAR entry[ENTRY_CAPACITY];
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, NULL, entry, ENTRY_CAPACITY);
    SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)entry);
  }
}

// Called once per page creation, with rows of other pages skipped; entries are only appended, so
// it expects a newly created window.
void FillPageLists(HWND window, int page) {
  for (const PAGE_LIST& row : PageLists) {
    if (row.page != page) continue;
    HWND list = GetDlgItem(window, row.control);
    for (const UINT* id = row.strings; *id; ++id) {
      WCHAR entry[ENTRY_CAPACITY];
      LoadStringW(Instance, *id, entry, ENTRY_CAPACITY);
      SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)entry);
    }
    if (row.hours) AppendHours(list);
  }
  for (const PAGE_RANGE& row : PageRanges) {
    // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word.
    if (row.page == page) SendDlgItemMessageW(window, row.control, UDM_SETRANGE, 0, MAKELONG(row.upper, row.lower));
  }
}
