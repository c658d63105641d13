// The further options: each row a number value under its own key.
#include <ALTools.h>
#include <notify.h>

#include <cwctype>

#include "settings.h"
#include "tables.h"

namespace {

constexpr BYTE kSwitch = 1;
constexpr BYTE kNumber = 0;

// A row that starts at its default; the texts must fit their fields.
template <size_t L, size_t K, size_t N>
constexpr MiscOption Option(const WCHAR (&label)[L], const WCHAR (&keyPath)[K], const WCHAR (&name)[N],
                            DWORD defaultValue, BYTE isBoolean) {
  static_assert(L <= ARRAYSIZE(MiscOption::Label) && K <= ARRAYSIZE(MiscOption::KeyPath) &&
                N <= ARRAYSIZE(MiscOption::ValueName));
  MiscOption row{};
  for (size_t i = 0; i < L; ++i) row.Label[i] = label[i];
  for (size_t i = 0; i < K; ++i) row.KeyPath[i] = keyPath[i];
  for (size_t i = 0; i < N; ++i) row.ValueName[i] = name[i];
  row.Value = defaultValue;
  row.DefaultValue = defaultValue;
  row.IsBoolean = isBoolean;
  return row;
}

// The option that keeps the notification monitor starting after each sync.
constexpr WCHAR kTaskMonitorValue[] = L"TaskMonitorActive";
// Bare name: the platform finds the program in the device's program folders.
WCHAR kMonitorProgram[] = L"ALNotification.exe";

bool EqualNoCase(LPCWSTR a, LPCWSTR b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
  return *a == *b;
}

}  // namespace

MiscOption MiscOptionTable[MISC_OPTION_COUNT] = {
    Option(L"Task Monitor Active on Sync", SETTINGS_KEY_MAIN, L"TaskMonitorActive", 1, kSwitch),
    Option(L"Intellisync Compatible Category DB", SETTINGS_KEY_MAIN, L"IntellisyncCompat", 0, kSwitch),
    Option(L"Notes View loads on Startup Immediately", SETTINGS_KEY_AV, L"ReadNotesAtStartup", 0, kSwitch),
    Option(L"Week Number Offset", SETTINGS_KEY_CAV, L"WeekNumberOffset", 0, kNumber),
    Option(L"Tasks force Start Date if Due Date is Set", SETTINGS_KEY_TV, L"bAlwaysStartIfDue", 0, kSwitch),
    Option(L"Bold Contacts in FileAs mode", SETTINGS_KEY_CV, L"UseBold", 1, kSwitch),
    Option(L"Calendar Cache size (in days)", SETTINGS_KEY_CAV, L"nCacheSize", 72, kNumber),
    Option(L"Enable Month Separator lines", SETTINGS_KEY_CAV, L"bMonthSeparatorLines", 1, kSwitch),
    Option(L"Enable Horizontal lines in Agenda View", SETTINGS_KEY_CAV, L"bAgendaViewLines", 1, kSwitch),
    Option(L"Busy Status To Free when choosing All Day", SETTINGS_KEY_CAV, L"bAllDayFree", 1, kSwitch),
    Option(L"Appointment Combo-box Step in minutes", SETTINGS_KEY_CAV, L"ApptTimeStep", 30, kNumber),
    Option(L"Ask to Refresh Data after plugin use", SETTINGS_KEY_MAIN, L"POOMPluginRefreshMessageShow", 1, kSwitch),
    Option(L"Use AL Date Picker in Appt/Task Editors", SETTINGS_KEY_CAV, L"CA_UseALDatePicker", 1, kSwitch),
    Option(L"Use Original Date Picker in Calendar Date Picker", SETTINGS_KEY_CAV, L"bUseOldCalendarMonthPicker", 0,
           kSwitch),
    Option(L"Date picker keeps months in a static position", SETTINGS_KEY_CAV, L"CA_ShowStaticDatePicker", 1, kSwitch),
    Option(L"Enable System Tray Icon", SETTINGS_KEY_MAIN, L"SysTrayIcon", 1, kSwitch),
    Option(L"Enable More Items Tooltip in Week View", SETTINGS_KEY_CAV, L"UseWeekToolTip", 1, kSwitch),
    Option(L"Enable Tab Text in Icon Mode", SETTINGS_KEY_MAIN, L"bShowTabTextInIcons", 1, kSwitch),
    Option(L"Enable Category Filter Drop Down", SETTINGS_KEY_MAIN, L"FilterMenuDropDown", 1, kSwitch),
    Option(L"Use PeaceMaker instead of PocketPC IR", SETTINGS_KEY_MAIN, L"bUseExternalPlugins", 1, kSwitch),
    Option(L"Calendar View is Threaded", SETTINGS_KEY_CAV, L"bUseThread", 1, kSwitch),
    Option(L"Contacts View is Threaded", SETTINGS_KEY_CV, L"bUseThread", 1, kSwitch),
};

void LoadMiscOptionTable(CRegistry& registry) {
  for (MiscOption& row : MiscOptionTable) {
    registry.OpenKey(HKEY_CURRENT_USER, row.KeyPath);
    DWORD value = 0;
    row.Value = registry.QueryValue(row.ValueName, value) == ERROR_SUCCESS ? value : row.DefaultValue;
  }
}

// A value equal to its default is removed, so every reader must take the same
// default when it is absent. The monitor's registration is renewed on every
// save, changed or not, so it cannot drift from TaskMonitorActive.
void SaveMiscOptionTable(CRegistry& registry) {
  for (const MiscOption& row : MiscOptionTable) {
    registry.OpenKey(HKEY_CURRENT_USER, row.KeyPath);
    if (row.Value == row.DefaultValue)
      registry.DeleteValue(row.ValueName);
    else
      registry.SetValue(row.ValueName, row.Value);
    if (EqualNoCase(row.ValueName, kTaskMonitorValue))
      CeRunAppAtEvent(kMonitorProgram, row.Value ? NOTIFICATION_EVENT_SYNC_END : NOTIFICATION_EVENT_NONE);
  }
}

void ResetMiscOptionTable() {
  for (MiscOption& row : MiscOptionTable) row.Value = row.DefaultValue;
}
