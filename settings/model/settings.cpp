// The preferences' registry schema and the two operations over the whole model.
#include "settings.h"

#include <ALTools.h>

#include "tab_names.h"
#include "tables.h"

SETTINGS Settings;
WCHAR TabNames[TAB_COUNT][TAB_NAME_CHARS];
BOOL TabOrderChanged = FALSE;

namespace {

// One registry value of a key: a number, or a string with its field's capacity.
struct SettingValue {
  LPCWSTR Name;
  DWORD* Number;
  LPWSTR Text;
  DWORD Capacity;
  BOOL SwapFormat;  // stored as DisplayFormatSwap of the field
};

constexpr SettingValue Number(LPCWSTR name, DWORD* field) { return {name, field, nullptr, 0, FALSE}; }
constexpr SettingValue ContactFormat(LPCWSTR name, DWORD* field) { return {name, field, nullptr, 0, TRUE}; }
template <size_t N>
constexpr SettingValue Text(LPCWSTR name, WCHAR (&field)[N]) {
  return {name, nullptr, field, static_cast<DWORD>(N), FALSE};
}

const SettingValue kMainValues[] = {
    Number(L"bUseIconTabs", &Settings.bUseIconTabs),
    Number(L"2002XBoxClose", &Settings.b2002XBoxClose),
    Number(L"bAffiliations", &Settings.bAffiliations),
    Number(L"bUseCatOnNew", &Settings.bUseCatOnNew),
    Number(L"RequirePassword", &Settings.RequirePassword),
    Number(L"ClearType", &Settings.ClearType),
    Number(L"bAutoJournal", &Settings.bAutoJournal),
    Number(L"SearchTimer", &Settings.SearchTimer),
    Number(L"Agenda_Paging", &Settings.Agenda_Paging),
    Number(L"WV_Paging", &Settings.WV_Paging),
    Number(L"Day_Paging", &Settings.Day_Paging),
    Number(L"NV_Paging", &Settings.NV_Paging),
    Number(L"CV_Paging", &Settings.CV_Paging),
    Number(L"TV_Paging", &Settings.TV_Paging),
};

// In reading order; kCalendarWriteOrder gives the writing order.
const SettingValue kCalendarValues[] = {
    Number(L"ReadBirthdays", &Settings.ReadBirthdays),
    Number(L"ReminderDefaultTime", &Settings.ReminderDefaultTime),
    Number(L"UseTimeDlgAlways", &Settings.UseTimeDlgAlways),
    Number(L"CA_UseFirstDayInDateSelector", &Settings.CA_UseFirstDayInDateSelector),
    Number(L"SummaryDlg", &Settings.CAV_SummaryDlg),
    Number(L"CA_ShowWeekNumber", &Settings.CA_ShowWeekNumber),
    Number(L"bUseScrollbars", &Settings.bUseScrollbars),
    Number(L"HourStartWork", &Settings.HourStartWork),
    Number(L"HourEndWork", &Settings.HourEndWork),
    Number(L"DStartTimeDisplay", &Settings.DStartTimeDisplay),
    Number(L"DVFirstApptDisplay", &Settings.DVFirstApptDisplay),
    Number(L"ShowCatIcons", &Settings.CAV_ShowCatIcons),
    Number(L"ShowDuration", &Settings.ShowDuration),
    Number(L"bShowStatusBarsWV", &Settings.bShowStatusBarsWV),
    Number(L"ShowCatColorBackground", &Settings.ShowCatColorBackground),
};
// The summary-dialog switch is read fifth and written with the view switches.
const BYTE kCalendarWriteOrder[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 4, 11, 12, 13, 14};
static_assert(ARRAYSIZE(kCalendarWriteOrder) == ARRAYSIZE(kCalendarValues));

const SettingValue kTaskValues[] = {
    Number(L"TV_ShowCheckbox", &Settings.TV_ShowCheckbox),
    Number(L"SummaryDlg", &Settings.TV_SummaryDlg),
    Number(L"ShowCatIcons", &Settings.TV_ShowCatIcons),
    Number(L"RowLines", &Settings.TV_RowLines),
    Number(L"UseBold", &Settings.UseBold),
    Number(L"bPrioritizeNumbers", &Settings.bPrioritizeNumbers),
    Number(L"bShowDashedLines", &Settings.bShowDashedLines),
    Number(L"ShowCatColorBackground", &Settings.ShowCatColorBackground),
};

const SettingValue kContactValues[] = {
    Text(L"CV_AreaCode", Settings.CV_AreaCode),
    Text(L"CV_CountryCode", Settings.CV_CountryCode),
    Text(L"CV_DialInternational", Settings.CV_DialInternational),
    Text(L"CV_LongDistance", Settings.CV_LongDistance),
    Text(L"CV_Prefix", Settings.CV_Prefix),
    Number(L"CV_DialAreaCode", &Settings.CV_DialAreaCode),
    Number(L"CV_Dial", &Settings.CV_Dial),
    Number(L"bContactsAlwaysShowSearch", &Settings.bContactsAlwaysShowSearch),
    Number(L"bMoveExpandedCompanies", &Settings.bMoveExpandedCompanies),
    Number(L"bEuropeanStyleCityZip", &Settings.bEuropeanStyleCityZip),
    Number(L"CV_DisplayFormatCompany", &Settings.CV_DisplayFormatCompany),
    Number(L"OpenOnCompare", &Settings.OpenOnCompare),
    ContactFormat(L"CV_DisplayFormat", &Settings.CV_DisplayFormat),
    Number(L"SummaryDlg", &Settings.CV_SummaryDlg),
    Number(L"ShowCatIcons", &Settings.CV_ShowCatIcons),
    Number(L"RowLines", &Settings.CV_RowLines),
    Number(L"ShowCatColorBackground", &Settings.ShowCatColorBackground),
};

// Written only as a whole reordering of the five items (4 to 8, sum 30).
const SettingValue kContactOrderValues[] = {
    Number(L"CV_dwNumber1Type", &Settings.CV_dwNumber1Type),
    Number(L"CV_dwNumber2Type", &Settings.CV_dwNumber2Type),
    Number(L"CV_dwNumber3Type", &Settings.CV_dwNumber3Type),
    Number(L"CV_dwNumber4Type", &Settings.CV_dwNumber4Type),
    Number(L"CV_dwNumber5Type", &Settings.CV_dwNumber5Type),
};
constexpr DWORD kContactOrderSum = 4 + 5 + 6 + 7 + 8;

const SettingValue kNoteValues[] = {
    Number(L"N_ZoomLevel", &Settings.N_ZoomLevel),
    Number(L"N_NewNoteMode", &Settings.N_NewNoteMode),
    Number(L"N_ViewNoteMode", &Settings.N_ViewNoteMode),
    Number(L"N_AlarmNoteUsesNewNoteMode", &Settings.N_AlarmNoteUsesNewNoteMode),
    Number(L"AlarmNoteVolume", &Settings.AlarmNoteVolume),
    Number(L"ShowCatColorBackground", &Settings.ShowCatColorBackground),
};

const SettingValue kFontValues[] = {
    Text(L"CAV_Font", Settings.CAV_Font),
    Text(L"TV_Font", Settings.TV_Font),
    Text(L"CV_Font", Settings.CV_Font),
    Number(L"TV_FontSize", &Settings.TV_FontSize),
    Number(L"CV_FontSize", &Settings.CV_FontSize),
    Number(L"CAV_MVFontSize", &Settings.CAV_MVFontSize),
    Number(L"CAV_WVFontSize", &Settings.CAV_WVFontSize),
    Number(L"CAV_WVDay1FontSize", &Settings.CAV_WVDay1FontSize),
    Number(L"CAV_AVFontSize", &Settings.CAV_AVFontSize),
    Number(L"m_DetailSize", &Settings.m_DetailSize),
};

// The tab names as one string.
constexpr DWORD kTabsBufferChars = 4096;
constexpr DWORD kTabsReadLimit = 4000;
// Static, so obtaining it cannot fail; five full names and four separators fit.
WCHAR TabsText[kTabsBufferChars];
static_assert(TAB_COUNT * TAB_NAME_CHARS <= kTabsBufferChars);

// A value read is taken only when present and of its kind, and a string only
// when it fits its field (the registry refuses a longer one): anything else
// leaves the field as it was.
void ReadValue(CRegistry& registry, const SettingValue& value) {
  if (value.Number)
    registry.QueryValue(value.Name, *value.Number);
  else
    registry.QueryValue(value.Name, value.Text, value.Capacity);
}

void WriteValue(CRegistry& registry, const SettingValue& value) {
  if (value.SwapFormat)
    registry.SetValue(value.Name, DisplayFormatSwap(*value.Number));
  else if (value.Number)
    registry.SetValue(value.Name, *value.Number);
  else
    registry.SetValue(value.Name, value.Text);
}

template <size_t N>
void ReadValues(CRegistry& registry, const SettingValue (&values)[N]) {
  for (const SettingValue& value : values) ReadValue(registry, value);
}

template <size_t N>
void WriteValues(CRegistry& registry, const SettingValue (&values)[N]) {
  for (const SettingValue& value : values) WriteValue(registry, value);
}

void LoadTabNames(CRegistry& registry) {
  TabOrderChanged = FALSE;
  const bool read = registry.QueryValue(ALMANOR_TABS, TabsText, kTabsReadLimit) == ERROR_SUCCESS;
  SplitTabNames(read ? TabsText : nullptr, TabNames);
}

// Rewritten only after the user reordered the tabs, and never without names.
void SaveTabNames(CRegistry& registry) {
  if (!TabOrderChanged || TabNames[0][0] == L'\0') return;
  WCHAR* out = TabsText;
  for (int i = 0; i < TAB_COUNT; ++i) {
    if (i > 0) *out++ = ALMANOR_TAB_SEPARATOR;
    for (const WCHAR* name = TabNames[i]; *name && name < TabNames[i] + TAB_NAME_CHARS - 1; ++name) *out++ = *name;
  }
  *out = L'\0';
  registry.SetValue(ALMANOR_TABS, TabsText);
}

void SaveContactOrder(CRegistry& registry) {
  DWORD sum = 0;
  for (const SettingValue& value : kContactOrderValues) sum += *value.Number;
  for (const SettingValue& value : kContactOrderValues) {
    if (sum == kContactOrderSum)
      WriteValue(registry, value);
    else
      registry.DeleteValue(value.Name);
  }
}

}  // namespace

DWORD DisplayFormatSwap(DWORD format) {
  switch (format) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    default: return format;
  }
}

// Read-only, so that loading creates no keys: a wizard cancelled after it has
// written nothing.
LONG LoadSettings() {
  CRegistry registry(1);
  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_MAIN);
  ReadValues(registry, kMainValues);
  LoadTabNames(registry);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_CAV);
  ReadValues(registry, kCalendarValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_TV);
  ReadValues(registry, kTaskValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_CV);
  ReadValues(registry, kContactValues);
  ReadValues(registry, kContactOrderValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_AV);
  ReadValues(registry, kNoteValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_COLORS);
  ReadValues(registry, kFontValues);
  LoadColorTable(registry);

  LoadMiscOptionTable(registry);

  // Also when the value was missing: the stored default becomes its position.
  Settings.CV_DisplayFormat = DisplayFormatSwap(Settings.CV_DisplayFormat);
  return registry.StoreFailure();
}

// All writes go through one registry object, so they reach the store together
// at the flush; a save cut short leaves every preference as it was.
LONG SaveSettings() {
  CRegistry registry;
  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_MAIN);
  WriteValues(registry, kMainValues);
  SaveTabNames(registry);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_CAV);
  for (BYTE index : kCalendarWriteOrder) WriteValue(registry, kCalendarValues[index]);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_TV);
  WriteValues(registry, kTaskValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_CV);
  WriteValues(registry, kContactValues);
  SaveContactOrder(registry);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_AV);
  WriteValues(registry, kNoteValues);

  registry.OpenKey(HKEY_CURRENT_USER, SETTINGS_KEY_COLORS);
  SaveColorTable(registry);
  WriteValues(registry, kFontValues);

  SaveMiscOptionTable(registry);

  return registry.FlushKey();
}
