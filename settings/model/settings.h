// The settings model of ALSettings: the main application's preferences as the
// pages edit them, the colour table and the further options, and the two
// operations that move the whole set between the registry and memory.
//
// The pages read and write the fields and table rows directly; only
// LoadSettings and SaveSettings touch the registry.
#pragma once
#include <Almanor.h>
#include <windows.h>

// Registry keys under HKEY_CURRENT_USER: the main application's preference key
// and its subkeys.
#define SETTINGS_KEY_MAIN ALMANOR_PREFS_KEY
#define SETTINGS_KEY_CAV ALMANOR_PREFS_KEY L"\\CAV"
#define SETTINGS_KEY_TV ALMANOR_PREFS_KEY L"\\TV"
#define SETTINGS_KEY_CV ALMANOR_PREFS_KEY L"\\CV"
#define SETTINGS_KEY_AV ALMANOR_PREFS_KEY L"\\AV"
#define SETTINGS_KEY_COLORS ALMANOR_PREFS_KEY L"\\Colors"

// One field per setting, named by its registry value name; a name used under
// several keys carries the key in front (CAV_SummaryDlg is CAV\SummaryDlg).
// Capacities count characters, the terminating zero included. The values
// below are the defaults, kept for every value the registry does not hold.
struct SETTINGS {
  // Software\Velmor\Almanor4
  DWORD bUseIconTabs = 1;
  DWORD b2002XBoxClose = 0;  // value name "2002XBoxClose"
  DWORD bAffiliations = 1;
  DWORD bUseCatOnNew = 0;
  DWORD RequirePassword = 0;
  DWORD ClearType = 0;
  DWORD bAutoJournal = 1;
  DWORD SearchTimer = 1000;
  DWORD Agenda_Paging = 1;
  DWORD WV_Paging = 0;
  DWORD Day_Paging = 0;
  DWORD NV_Paging = 0;
  DWORD CV_Paging = 2;
  DWORD TV_Paging = 2;

  // CAV
  DWORD ReadBirthdays = 0;
  DWORD ReminderDefaultTime = 15;  // minutes; 949998 is no reminder
  DWORD UseTimeDlgAlways = 1;
  DWORD CA_UseFirstDayInDateSelector = 1;
  DWORD CAV_SummaryDlg = 1;
  DWORD CA_ShowWeekNumber = 0;
  DWORD bUseScrollbars = 0;
  DWORD HourStartWork = 8;
  DWORD HourEndWork = 17;
  DWORD DStartTimeDisplay = 8;
  DWORD DVFirstApptDisplay = 1;
  DWORD CAV_ShowCatIcons = 1;
  DWORD ShowDuration = 1;
  DWORD bShowStatusBarsWV = 1;
  // One switch, stored under CAV, TV, CV and AV alike.
  DWORD ShowCatColorBackground = 0;

  // TV
  DWORD TV_ShowCheckbox = 1;
  DWORD TV_SummaryDlg = 1;
  DWORD TV_ShowCatIcons = 1;
  DWORD TV_RowLines = 1;
  DWORD UseBold = 1;
  DWORD bPrioritizeNumbers = 1;
  DWORD bShowDashedLines = 1;

  // CV
  WCHAR CV_AreaCode[10] = L"512";
  WCHAR CV_CountryCode[10] = L"";
  WCHAR CV_DialInternational[20] = L"";
  WCHAR CV_LongDistance[5] = L"";
  WCHAR CV_Prefix[5] = L"";
  DWORD CV_DialAreaCode = 0;
  DWORD CV_Dial = 1;
  DWORD bContactsAlwaysShowSearch = 0;
  DWORD bMoveExpandedCompanies = 0;
  DWORD bEuropeanStyleCityZip = 0;
  DWORD CV_DisplayFormatCompany = 1;
  DWORD OpenOnCompare = 1;
  // Position in the Contacts page's format list once loaded (0 by company,
  // 1 by file-as, 2 by first/last, 3 by last/first); the registry holds
  // DisplayFormatSwap of it. Until LoadSettings runs it holds the stored default.
  DWORD CV_DisplayFormat = 3;
  DWORD CV_SummaryDlg = 1;
  DWORD CV_ShowCatIcons = 1;
  DWORD CV_RowLines = 1;
  // Where the contact list looks for its second column, in order: 4 work
  // telephone, 5 mobile, 6 pager, 7 home telephone, 8 e-mail address.
  DWORD CV_dwNumber1Type = 4;
  DWORD CV_dwNumber2Type = 5;
  DWORD CV_dwNumber3Type = 6;
  DWORD CV_dwNumber4Type = 7;
  DWORD CV_dwNumber5Type = 8;

  // AV
  DWORD N_ZoomLevel = 100;
  DWORD N_NewNoteMode = 0;
  DWORD N_ViewNoteMode = 1;
  DWORD N_AlarmNoteUsesNewNoteMode = 0;
  DWORD AlarmNoteVolume = 65535;

  // Colors (besides the colour table)
  WCHAR CAV_Font[256] = L"Tahoma";
  WCHAR TV_Font[256] = L"Tahoma";
  WCHAR CV_Font[256] = L"Tahoma";
  DWORD TV_FontSize = 1;
  DWORD CV_FontSize = 0;
  DWORD CAV_MVFontSize = 0;
  DWORD CAV_WVFontSize = 0;
  DWORD CAV_WVDay1FontSize = 2;
  DWORD CAV_AVFontSize = 1;
  DWORD m_DetailSize = 14;
};

extern SETTINGS Settings;

// The main application's five view tabs in tab order, stored as one string
// ALMANOR_TABS with the names joined by ALMANOR_TAB_SEPARATOR. The wizard only
// reorders them.
#define TAB_COUNT ALMANOR_TAB_COUNT
#define TAB_NAME_CHARS 260
extern WCHAR TabNames[TAB_COUNT][TAB_NAME_CHARS];
// Set by the Tab Order page when the user moves a tab; lTabs is written only then.
extern BOOL TabOrderChanged;

// One configurable colour of the main application's views.
struct ColorEntry {
  WCHAR Label[50];
  COLORREF Color;
  COLORREF DefaultColor;
  WCHAR ValueName[50];  // under the Colors key
  BOOL IsHtml;          // stored as an HTML colour code string, else as a number
};

#define COLOR_COUNT 54
extern ColorEntry ColorTable[COLOR_COUNT];

// One further option, kept under its own key as a number value.
struct MiscOption {
  WCHAR Label[100];
  DWORD Value;
  DWORD DefaultValue;
  WCHAR KeyPath[50];  // under HKEY_CURRENT_USER
  WCHAR ValueName[50];
  BYTE IsBoolean;  // a check box (0 or 1), else a number in an edit field
};

#define MISC_OPTION_COUNT 22
extern MiscOption MiscOptionTable[MISC_OPTION_COUNT];

// Between the Contacts page's format position and the stored form: swaps 0
// with 2 and 1 with 3, keeps any other value. Its own inverse.
DWORD DisplayFormatSwap(DWORD format);

// Fills the model from the registry; clears TabOrderChanged. Called once,
// before any page shows a value. The answer is ERROR_SUCCESS, or the
// registry's error when its store could not be read: the model then holds
// defaults that are not the stored preferences.
LONG LoadSettings();
// Writes the whole model back as one registry transaction, keeps the
// notification monitor's end-of-sync start in step with TaskMonitorActive,
// and flushes once. A value that cannot be written is skipped silently; the
// answer is ERROR_SUCCESS, or why the save could not be committed (then
// nothing of it landed).
LONG SaveSettings();

// Every row back to its default; the next save then deletes the stored values.
void ResetColorTable();
void ResetMiscOptionTable();
