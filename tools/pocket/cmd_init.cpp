// The device as a whole: pocket init (created with the platform's defaults),
// check (SQLite's integrity check), backup FILE and restore FILE (saved
// states: the store and the device's files).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "commands.h"
#include "kernel/device.h"
#include "output.h"
#include "process/process_table.h"
#include "process/programs.h"
#include "store/backup.h"
#include "store/device_swap.h"
#include "store/store.h"

namespace pocket::cli {
namespace {

// Replaces the store and the device's files with nothing, all or nothing,
// so that the next use sets the device up afresh.
bool Wipe(std::string& why) {
  if (!std::filesystem::exists(device::StorePath().parent_path())) return true;
  if (!store::BeginStaging(why)) return false;
  std::ofstream(store::StagedStore());  // an empty store is a new one
  return store::SwapInStaged(why);
}

bool g_checkJson = false;

// A device is made in a new or empty folder, never among other files.
bool MayMakeDevice() {
  namespace fs = std::filesystem;
  const fs::path folder = device::Folder();
  std::error_code ec;
  if (device::Holds(folder) || !fs::exists(folder, ec) || (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)))
    return true;
  Error("init: " + folder.string() + (fs::is_directory(folder, ec) ? " is not empty and holds no device" : " is not a folder") +
        "; name a new or empty folder");
  return false;
}

// Not through RequireDevice: a damaged store is what this lists.
void Check() {
  if (!DeviceExists()) return SetExit(kFailed);
  store::Connection* db = device::Root() ? store::Open() : nullptr;
  if (!db) {
    if (!ReportStoreFault()) Error(device::LastError());
    return SetExit(kFailed);
  }
  auto rows = db->Prepare("PRAGMA integrity_check");
  std::vector<std::string> found;
  while (rows.Step()) found.push_back(rows.Text(0));
  const bool sound = rows.ok() && found == std::vector<std::string>{"ok"};
  if (g_checkJson)
    PrintJson({{"store", device::StorePath().string()}, {"ok", sound}, {"found", found}});
  else
    for (const std::string& line : found) std::cout << line << '\n';
  if (!sound) SetExit(kFailed);
}

std::string g_stateFile;

void Backup() {
  if (!RequireDevice()) return SetExit(kFailed);
  std::string why;
  if (!store::Backup(g_stateFile, why)) {
    Error("backup to " + g_stateFile + " failed: " + why);
    SetExit(kFailed);
  }
}

// Only into a device at rest: a running program would go on with what the
// restore replaced.
void Restore() {
  if (!RequireDevice()) return SetExit(kFailed);
  if (auto running = process::List(); !running.empty()) {
    Error("restore: " + std::to_string(running.size()) + " program(s) run on the device (see pocket ps); stop them first");
    return SetExit(kFailed);
  }
  std::string why;
  if (!store::Restore(g_stateFile, process::InstallBuiltOnly, why)) {
    Error("restore from " + g_stateFile + " failed: " + why);
    SetExit(kFailed);
  }
}

}  // namespace

void AddInitCommands(CLI::App& app) {
  static bool reinstall = false;
  static bool force = false;
  auto* init = app.add_subcommand(
      "init", "Create the device (store, folders, registry defaults, installed programs) if it does not exist yet");
  init->add_flag("--reinstall", reinstall, "Install the programs and libraries again from the build (after a rebuild)");
  init->add_flag("--force", force,
                 "Throw the device's store and files away and make a fresh device (no program may be running on it)");
  init->callback([] {
    if (!MayMakeDevice()) return SetExit(kFailed);
    std::string why;
    if (force && !Wipe(why)) {
      Error("cannot replace the device in " + device::StorePath().parent_path().string() + ": " + why);
      return SetExit(kFailed);
    }
    if (!OpenDevice()) return SetExit(kFailed);
    if (reinstall && !process::InstallBuilt()) {
      Error("cannot install the programs");
      return SetExit(kFailed);
    }
    std::cout << "device " << device::Root()->string() << '\n';
  });
  auto* check = app.add_subcommand("check", "Check the device store with SQLite's integrity check; prints what it found");
  check->add_flag("--json", g_checkJson, "As a JSON object: the store, ok, and what the check found");
  check->callback(Check);
  auto* backup = app.add_subcommand(
      "backup", "Save the whole device (store and files) into FILE, consistently, also while programs run");
  backup->add_option("file", g_stateFile, "The saved state to write")->required();
  backup->callback(Backup);
  auto* restore = app.add_subcommand("restore", "Put a state saved by backup back into the device (no program running)");
  restore->add_option("file", g_stateFile, "The saved state to read")->required();
  restore->callback(Restore);
}

}  // namespace pocket::cli
