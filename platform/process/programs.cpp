#include "programs.h"

#include <dlfcn.h>

#include <fstream>

#include "kernel/device.h"
#include "kernel/text.h"
#include "shell/shortcut.h"
#include "store/store.h"

namespace pocket::process {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS programs (
  path TEXT PRIMARY KEY COLLATE NOCASE,
  host TEXT NOT NULL);
)sql";

// What a device gets: device path -> host file next to the platform library.
// Programs keep their target names; a library NAME.dll is built as NAME.so.
struct BuiltProgram {
  const wchar_t* devicePath;
  const char* hostName;
};
constexpr BuiltProgram kBuilt[] = {
    {L"\\Windows\\ALSettings.exe", "ALSettings"},
    {L"\\Windows\\ALNotification.exe", "ALNotification"},
    {L"\\Windows\\ALTabLauncher.exe", "ALTabLauncher"},
    {L"\\Windows\\ALNewAlarmNote.exe", "ALNewAlarmNote"},
    {L"\\Program Files\\Almanor\\Almanor.exe", "Almanor"},
    {L"\\Windows\\Tocsinor.exe", "Tocsinor"},
    {L"\\Windows\\Programs.exe", "Programs"},
    {L"\\Windows\\Reminder.exe", "Reminder"},
    {L"\\Windows\\ALNewEditUI.dll", "ALNewEditUI.so"},
    {L"\\Windows\\ALResources.dll", "ALResources.so"},
    {L"\\Windows\\cplmain.cpl", "cplmain.so"},
    {L"\\Windows\\toolhelp.dll", "toolhelp.so"},
};

// The Start Menu's shortcuts, shown by the home screen. The tab numbers
// follow the stand-in main application's tabs (n - 2: Calendar, Tasks,
// Contacts, Notes, Search); each shows the tab launcher's icon of its kind.
constexpr wchar_t kStartMenu[] = L"\\Windows\\Start Menu\\Programs\\";
constexpr wchar_t kTabLauncher[] = L"\\Windows\\ALTabLauncher.exe";
struct StartMenuShortcut {
  const wchar_t* name;
  const wchar_t* program;
  const wchar_t* arguments;
  const wchar_t* iconFile;
  int iconIndex;
};
constexpr StartMenuShortcut kShortcuts[] = {
    {L"Almanor Settings", L"\\Windows\\ALSettings.exe", L"", L"\\Windows\\ALSettings.exe", 0},
    {L"New Alarm Note", L"\\Windows\\ALNewAlarmNote.exe", L"", L"\\Windows\\ALNewAlarmNote.exe", -101},
    {L"Calendar", kTabLauncher, L"2", kTabLauncher, -107},
    {L"Tasks", kTabLauncher, L"3", kTabLauncher, -105},
    {L"Contacts", kTabLauncher, L"4", kTabLauncher, -108},
    {L"Notes", kTabLauncher, L"5", kTabLauncher, -106},
    {L"Search", kTabLauncher, L"6", kTabLauncher, -110},
};

store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "programs", kSchema)) return nullptr;
  return db;
}

}  // namespace

std::optional<std::wstring> CanonicalPath(std::wstring_view devicePath) {
  if (!device::MapPath(devicePath)) return std::nullopt;
  std::wstring canonical;
  size_t start = 0;
  while (start <= devicePath.size()) {
    size_t end = devicePath.find(L'\\', start);
    if (end == std::wstring_view::npos) end = devicePath.size();
    std::wstring_view part = devicePath.substr(start, end - start);
    if (!part.empty() && part != L".") canonical.append(L"\\").append(part);
    start = end + 1;
  }
  return canonical.empty() ? std::wstring(L"\\") : canonical;
}

std::wstring FolderOf(std::wstring_view canonicalPath) {
  size_t slash = canonicalPath.rfind(L'\\');
  return std::wstring(slash == std::wstring_view::npos ? std::wstring_view() : canonicalPath.substr(0, slash));
}

std::wstring BareName(std::wstring_view path) {
  size_t slash = path.rfind(L'\\');
  return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

bool Install(std::wstring_view devicePath, const fs::path& host) {
  std::optional<std::wstring> canonical = CanonicalPath(devicePath);
  store::Connection* db = Store();
  if (!canonical || !db) return false;
  auto insert = db->Prepare("INSERT OR REPLACE INTO programs (path, host) VALUES (?1, ?2)");
  if (!insert.Bind(1, text::ToUtf8(*canonical)).Bind(2, host.string()).Run()) return false;
  // The stub only shows the program in the file system; the table decides.
  fs::path stub = *device::MapPath(*canonical);
  std::error_code ec;
  fs::create_directories(stub.parent_path(), ec);
  std::ofstream(stub) << "installed program: " << host.string() << '\n';
  return true;
}

std::optional<Installed> Lookup(std::wstring_view canonicalPath) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  auto row = db->Prepare("SELECT path, host FROM programs WHERE path = ?1");
  if (!row.Bind(1, text::ToUtf8(canonicalPath)).Step()) return std::nullopt;
  return Installed{row.Text(0), row.Text(1)};
}

std::vector<Installed> ListInstalled() {
  std::vector<Installed> installed;
  store::Connection* db = Store();
  if (!db) return installed;
  auto rows = db->Prepare("SELECT path, host FROM programs ORDER BY path");
  while (rows.Step()) installed.push_back({rows.Text(0), rows.Text(1)});
  return installed;
}

fs::path BuiltDir() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&BuiltDir), &info) || !info.dli_fname) return {};
  std::error_code ec;
  return fs::canonical(info.dli_fname, ec).parent_path();
}

bool InstallBuilt() {
  fs::path dir = BuiltDir();
  for (const BuiltProgram& program : kBuilt) {
    fs::path host = dir / program.hostName;
    if (fs::exists(host) && !Install(program.devicePath, host)) return false;
  }
  for (const StartMenuShortcut& shortcut : kShortcuts)
    if (!shell::WriteShortcut(std::wstring(kStartMenu) + shortcut.name + L".lnk",
                              {shortcut.program, shortcut.arguments, shortcut.iconFile, shortcut.iconIndex}))
      return false;
  return true;
}

}  // namespace pocket::process
