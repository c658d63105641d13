// Programs and libraries installed on the device: a device path
// ("\Windows\ALSettings.exe") names the host binary or shared library that
// runs in its place. The store keeps the table; a small stub file at the
// device path shows the installation in the device's file system.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace pocket::process {

// "\Folder\Name.ext" for a device path (relative paths start at "\"), or
// nullopt when the path leaves the device: "..", host paths, escaping links.
std::optional<std::wstring> CanonicalPath(std::wstring_view devicePath);
// The folder part of a canonical path ("\Windows" of "\Windows\X.exe").
std::wstring FolderOf(std::wstring_view canonicalPath);
std::wstring BareName(std::wstring_view path);

bool Install(std::wstring_view devicePath, const std::filesystem::path& host);
struct Installed {
  std::string path;  // device path as installed, UTF-8
  std::string host;
};
// What is installed at a canonical device path (names ignore case).
std::optional<Installed> Lookup(std::wstring_view canonicalPath);
std::vector<Installed> ListInstalled();

// Installs the device's programs, stand-ins and libraries from the folder
// the platform library was built into (those not built are left out), and
// writes its shortcut files.
// A first-start step, and `pocket init --reinstall`.
bool InstallBuilt();
// Makes `db` (a store staged for a restore, files under `fsRoot`) list the
// build's programs and nothing else: what runs never comes from a backup.
bool InstallBuiltOnly(store::Connection& db, const std::filesystem::path& fsRoot);
std::filesystem::path BuiltDir();

}  // namespace pocket::process
