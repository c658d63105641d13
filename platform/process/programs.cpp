/*
 * Maps device program paths to the host files that implement them, in a programs table keyed by
 * canonical device path and compared without regard to case. Install, InstallBuilt and
 * InstallBuiltOnly add rows through Enter, which also writes a stub file so the program shows in
 * the device file system. Lookup resolves a canonical path to its row. CanonicalPath, FolderOf and
 * BareName are the path helpers callers use before a lookup. BuiltPrograms pairs the installation
 * list with host files that exist in BuiltDir.
 */
#include "programs.h"

#include <dlfcn.h>

#include <fstream>

#include "kernel/device.h"
#include "kernel/installation.h"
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

store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "programs", kSchema)) return nullptr;
  return db;
}

// The row, and the stub file under `fsRoot` that only shows the program in
// the file system; the table decides.
bool Enter(store::Connection& db, const fs::path& fsRoot, const Installed& program) {
  // REPLACE with the NOCASE key means reinstalling a path, in any letter case, swaps its host
  // file.
  auto insert = db.Prepare("INSERT OR REPLACE INTO programs (path, host) VALUES (?1, ?2)");
  if (!insert.Bind(1, program.path).Bind(2, program.host).Run()) return false;
  std::optional<fs::path> stub = device::MapPath(text::FromUtf8(program.path));
  if (!stub) return false;
  // MapPath gives a path under device::FsRoot(); the same relative path is placed under fsRoot, so
  // stubs can be written into another tree.
  stub = fsRoot / stub->lexically_relative(device::FsRoot());
  std::error_code ec;
  fs::create_directories(stub->parent_path(), ec);
  // The stub only names the host file; lookups read the table, never this file.
  std::ofstream(*stub) << "installed program: " << program.host << '\n';
  return true;
}

// The build's rows of the installation table: those built, by canonical path.
std::vector<Installed> BuiltPrograms() {
  std::vector<Installed> built;
  const fs::path dir = BuiltDir();
  for (const installation::Program& program : installation::Programs()) {
    fs::path host = dir / program.hostName;
    std::optional<std::wstring> path = CanonicalPath(installation::DevicePath(program));
    // Only programs whose device path maps and whose host file exists are kept.
    if (path && fs::exists(host)) built.push_back({text::ToUtf8(*path), host.string()});
  }
  return built;
}

}  // namespace

std::optional<std::wstring> CanonicalPath(std::wstring_view devicePath) {
  if (!device::MapPath(devicePath)) return std::nullopt;
  std::wstring canonical;
  size_t start = 0;
  // Example: "\Windows\.\\x.exe" gives "\Windows\x.exe"; empty parts and "." are dropped. Using <=
  // makes the last part after the final backslash count. A path made only of separators gives "\".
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
  // Example: "\Windows\x.exe" gives "\Windows"; "\x.exe" and a name without a backslash both give
  // "".
  return std::wstring(slash == std::wstring_view::npos ? std::wstring_view() : canonicalPath.substr(0, slash));
}

std::wstring BareName(std::wstring_view path) {
  size_t slash = path.rfind(L'\\');
  return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

bool Install(std::wstring_view devicePath, const fs::path& host) {
  std::optional<std::wstring> canonical = CanonicalPath(devicePath);
  store::Connection* db = Store();
  // Fails when the path does not map or the store cannot be opened; the row and stub go under the
  // live device root.
  return canonical && db && Enter(*db, device::FsRoot(), {text::ToUtf8(*canonical), host.string()});
}

bool InstallBuiltOnly(store::Connection& db, const fs::path& fsRoot) {
  // Every row is deleted first, so afterwards the table holds only the built programs. Unlike
  // InstallBuilt, no shortcuts are written.
  if (!store::EnsureSchema(db, "programs", kSchema) || !db.Exec("DELETE FROM programs")) return false;
  for (const Installed& program : BuiltPrograms())
    if (!Enter(db, fsRoot, program)) return false;
  return true;
}

std::optional<Installed> Lookup(std::wstring_view canonicalPath) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  auto row = db->Prepare("SELECT path, host FROM programs WHERE path = ?1");
  // The bound path is compared under the column's NOCASE collation.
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
  // canonical resolves symbolic links, so the folder is the library's real location. On failure it
  // yields an empty path and so an empty folder.
  return fs::canonical(info.dli_fname, ec).parent_path();
}

bool InstallBuilt() {
  store::Connection* db = Store();
  if (!db) return false;
  // Adds without clearing and stops at the first failure, leaving the rows and shortcuts already
  // written in place.
  for (const Installed& program : BuiltPrograms())
    if (!Enter(*db, device::FsRoot(), program)) return false;
  for (const installation::Shortcut& shortcut : installation::Shortcuts())
    if (!shell::WriteShortcut(installation::ShortcutPath(shortcut),
                              {shortcut.program, shortcut.arguments, shortcut.iconFile, shortcut.iconIndex}))
      return false;
  return true;
}

}  // namespace pocket::process
