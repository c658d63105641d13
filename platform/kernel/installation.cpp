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
    kMainApplication.folder,
    L"\\My Documents",
};

// Named where a shortcut starts it.
constexpr Program kMainProgram = {kMainApplication.folder, L"Almanor.exe", "Almanor"};

constexpr Program kPrograms[] = {
    {kWindows, L"ALSettings.exe", "ALSettings"},
    {kWindows, L"ALNotification.exe", "ALNotification"},
    {kWindows, L"ALTabLauncher.exe", "ALTabLauncher"},
    {kWindows, L"ALNewAlarmNote.exe", "ALNewAlarmNote"},
    kMainProgram,
    {kWindows, L"Tocsinor.exe", "Tocsinor"},
    {kWindows, L"ALNewEditUI.dll", "ALNewEditUI.so"},
    {kWindows, L"ALResources.dll", "ALResources.so"},
    {kWindows, L"cplmain.cpl", "cplmain.so"},
    {kWindows, L"toolhelp.dll", "toolhelp.so"},
};

constexpr Shortcut kShortcuts[] = {
    {L"\\Windows\\Start Menu\\Programs\\Almanor.lnk", kMainProgram, nullptr},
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

std::wstring ShortcutText(const Shortcut& shortcut) {
  std::wstring line = L"\"" + DevicePath(shortcut.target) + L"\"";
  if (shortcut.arguments) line.append(L" ").append(shortcut.arguments);
  return std::to_wstring(line.size()) + L"#" + line;
}

}  // namespace pocket::installation
