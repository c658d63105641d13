// The General page: the default reminder, the search field's delay, time
// editing, category colours and the summary dialogs.
#include <windows.h>

#include "binding.h"
#include "page_host.h"
#include "resource.h"
#include "settings.h"

#define NO_REMINDER 949998
#define DELAY_LABEL_CAPACITY 100

// Any other reminder time shows "15 min".
static const DWORD Reminders[] = {NO_REMINDER, 5, 10, 15, 30, 45, 60};
static const VALUE_MAP ReminderMap = {Reminders, 3};

static const CONTROL_BINDING Controls[] = {
    MappedList(IDC_GENERAL_REMINDER, &Settings.ReminderDefaultTime, &ReminderMap),
    RadioPair(IDC_GENERAL_DROPDOWNS, IDC_GENERAL_TIME_EDITORS, &Settings.UseTimeDlgAlways, 0),
    RadioPair(IDC_GENERAL_CATCOLOR_BACKGROUND, IDC_GENERAL_CATCOLOR_TEXT, &Settings.ShowCatColorBackground, 1),
    CheckBox(IDC_GENERAL_SUMMARY_APPOINTMENTS, &Settings.CAV_SummaryDlg),
    CheckBox(IDC_GENERAL_SUMMARY_TASKS, &Settings.TV_SummaryDlg),
    CheckBox(IDC_GENERAL_SUMMARY_CONTACTS, &Settings.CV_SummaryDlg),
};

struct SEARCH_DELAY {
  UINT label;
  DWORD milliseconds;
};

// In list order; a stored delay that is none of these is offered as "Custom Delay".
static const SEARCH_DELAY SearchDelays[] = {
    {IDS_DELAY_DEFAULT, 1000},
    {IDS_DELAY_LONGER, 2000},
    {IDS_DELAY_SHORT, 500},
    {IDS_DELAY_IMMEDIATE, 0},
};

// Each entry carries its delay.
static int AddSearchDelay(HWND list, UINT label, DWORD milliseconds) {
  WCHAR text[DELAY_LABEL_CAPACITY];
  LoadStringW(Instance, label, text, DELAY_LABEL_CAPACITY);
  int entry = (int)SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)text);
  SendMessageW(list, CB_SETITEMDATA, entry, milliseconds);
  return entry;
}

static void InitSearchDelay(HWND page) {
  HWND list = GetDlgItem(page, IDC_GENERAL_SEARCH_DELAY);
  int selected = -1;
  for (const SEARCH_DELAY& delay : SearchDelays) {
    int entry = AddSearchDelay(list, delay.label, delay.milliseconds);
    if (delay.milliseconds == Settings.SearchTimer) selected = entry;
  }
  if (selected < 0) selected = AddSearchDelay(list, IDS_DELAY_CUSTOM, Settings.SearchTimer);
  SendMessageW(list, CB_SETCURSEL, selected, 0);
}

static void ReadSearchDelay(HWND page) {
  int selected = (int)SendDlgItemMessageW(page, IDC_GENERAL_SEARCH_DELAY, CB_GETCURSEL, 0, 0);
  if (selected >= 0)
    Settings.SearchTimer = (DWORD)SendDlgItemMessageW(page, IDC_GENERAL_SEARCH_DELAY, CB_GETITEMDATA, selected, 0);
}

const PAGE_BINDING GeneralPage = {Controls, InitSearchDelay, ReadSearchDelay, {}, {}};
