// The installation table of a device. A new program or library is one row in
// kPrograms (and its CMake target); nothing else in the platform names them.
#include "installation.h"

namespace pocket::installation {
namespace {

constexpr const wchar_t* kWindows = L"\\Windows";

constexpr InstallLocation kMainApplication = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Velmor Almanor 4",
    L"InstallDir",
    L"\\Program Files\\Almanor",
};

constexpr const wchar_t* kFolders[] = {
    kWindows,
    L"\\Windows\\Fonts",  // TrueType files copied here are font families of the device
    kMainApplication.folder,
    L"\\My Documents",
};

constexpr Program kPrograms[] = {
    {kWindows, L"ALSettings.exe", "ALSettings"},
    {kWindows, L"ALNotification.exe", "ALNotification"},
    {kWindows, L"ALTabLauncher.exe", "ALTabLauncher"},
    {kWindows, L"ALNewAlarmNote.exe", "ALNewAlarmNote"},
    {kMainApplication.folder, L"Almanor.exe", "Almanor"},
    {kWindows, L"Tocsinor.exe", "Tocsinor"},
    {kWindows, L"Programs.exe", "Programs"},
    {kWindows, L"Reminder.exe", "Reminder"},
    {kWindows, L"ALNewEditUI.dll", "ALNewEditUI.so"},
    {kWindows, L"ALResources.dll", "ALResources.so"},
    {kWindows, L"cplmain.cpl", "cplmain.so"},
    {kWindows, L"toolhelp.dll", "toolhelp.so"},
};

constexpr wchar_t kStartMenu[] = L"\\Windows\\Start Menu\\Programs\\";
constexpr wchar_t kTabLauncher[] = L"\\Windows\\ALTabLauncher.exe";

// The tab numbers follow the stand-in main application's tabs (n - 2:
// Calendar, Tasks, Contacts, Notes, Search); each shows the tab launcher's
// icon of its kind.
constexpr Shortcut kShortcuts[] = {
    {L"Almanor Settings", L"\\Windows\\ALSettings.exe", L"", L"\\Windows\\ALSettings.exe", 0},
    {L"New Alarm Note", L"\\Windows\\ALNewAlarmNote.exe", L"", L"\\Windows\\ALNewAlarmNote.exe", -101},
    {L"Calendar", kTabLauncher, L"2", kTabLauncher, -107},
    {L"Tasks", kTabLauncher, L"3", kTabLauncher, -105},
    {L"Contacts", kTabLauncher, L"4", kTabLauncher, -108},
    {L"Notes", kTabLauncher, L"5", kTabLauncher, -106},
    {L"Search", kTabLauncher, L"6", kTabLauncher, -110},
};

// First-start values are the device's own and are not journalled.
constexpr RegistryValue kFirstStartValues[] = {
    {kMainApplication.key, kMainApplication.value, kMainApplication.folder, 0},
    {L"HKEY_CURRENT_USER\\ControlPanel\\Notifications\\Reminders", L"Wave", L"Alarm1", 0},
    {L"HKEY_CURRENT_USER\\ControlPanel\\Notifications\\Sounds", L"Wave", L"Alarm1", 0},
    // The platform generation CeIsMerlin() answers; 1 names the reminder
    // sound under "Reminders", 0 under "Sounds".
    {L"HKEY_LOCAL_MACHINE\\Platform", L"Merlin", nullptr, 1},
};

}  // namespace

std::span<const Program> Programs() { return kPrograms; }
std::span<const wchar_t* const> Folders() { return kFolders; }
std::span<const Shortcut> Shortcuts() { return kShortcuts; }
std::span<const RegistryValue> FirstStartValues() { return kFirstStartValues; }
const InstallLocation& MainApplication() { return kMainApplication; }

std::wstring DevicePath(const Program& program) { return std::wstring(program.folder) + L"\\" + program.file; }

std::wstring ShortcutPath(const Shortcut& shortcut) { return std::wstring(kStartMenu) + shortcut.name + L".lnk"; }

}  // namespace pocket::installation
