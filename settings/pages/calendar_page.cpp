// The Calendar page: the working day, where the day view opens, and the
// calendar views' switches.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

// The day-view position list: two choices, then the 24 hours.
#define DAY_VIEW_CURRENT_TIME 0
#define DAY_VIEW_FIRST_APPOINTMENT 1
#define DAY_VIEW_FIRST_HOUR 2

static const CONTROL_BINDING Controls[] = {
    PositionList(IDC_CALENDAR_START_WD, &Settings.HourStartWork),
    // A drop-down with a field of its own; only the selected position counts.
    PositionList(IDC_CALENDAR_END_WD, &Settings.HourEndWork),
    CheckBox(IDC_CALENDAR_WEEK_NUMBERS, &Settings.CA_ShowWeekNumber),
    CheckBox(IDC_CALENDAR_MONTH_FIRST_DAY, &Settings.CA_UseFirstDayInDateSelector),
    CheckBox(IDC_CALENDAR_DURATION, &Settings.ShowDuration),
    CheckBox(IDC_CALENDAR_STATUS_BARS, &Settings.bShowStatusBarsWV),
    CheckBox(IDC_CALENDAR_CAT_ICONS, &Settings.CAV_ShowCatIcons),
    RadioPair(IDC_CALENDAR_SCROLL_ARROW, IDC_CALENDAR_SCROLL_BAR, &Settings.bUseScrollbars, 0),
};

// An hour beyond the list selects nothing.
static void InitDayViewPosition(HWND page) {
  int position = DAY_VIEW_FIRST_APPOINTMENT;
  if (!Settings.DVFirstApptDisplay) {
    DWORD hours = (DWORD)SendDlgItemMessageW(page, IDC_CALENDAR_DV_POSITION, CB_GETCOUNT, 0, 0) - DAY_VIEW_FIRST_HOUR;
    if (Settings.DStartTimeDisplay == 0) position = DAY_VIEW_CURRENT_TIME;
    else position = Settings.DStartTimeDisplay < hours ? (int)Settings.DStartTimeDisplay + DAY_VIEW_FIRST_HOUR : -1;
  }
  SendDlgItemMessageW(page, IDC_CALENDAR_DV_POSITION, CB_SETCURSEL, position, 0);
}

// "First Appointment" keeps the hour the day view would otherwise open at.
static void ReadDayViewPosition(HWND page) {
  int position = (int)SendDlgItemMessageW(page, IDC_CALENDAR_DV_POSITION, CB_GETCURSEL, 0, 0);
  if (position < 0) return;
  Settings.DVFirstApptDisplay = position == DAY_VIEW_FIRST_APPOINTMENT;
  if (position == DAY_VIEW_CURRENT_TIME) Settings.DStartTimeDisplay = 0;
  else if (position != DAY_VIEW_FIRST_APPOINTMENT) Settings.DStartTimeDisplay = position - DAY_VIEW_FIRST_HOUR;
}

const PAGE_BINDING CalendarPage = {Controls, InitDayViewPosition, ReadDayViewPosition, {}, {}};
