/*
 * Runs a fixed table of setup steps once per device. After a step succeeds, its name is recorded
 * in the store's device_init table, so later starts skip it. A step that returns false stays
 * unrecorded and runs again on the next start, while the steps after it still run.
 */
#include "setup/first_start.h"

#include <filesystem>
#include <system_error>

#include "kernel/device.h"
#include "kernel/installation.h"
#include "objectstore/objectstore.h"
#include "process/programs.h"
#include "registry/hive.h"
#include "sound/alarm_sound.h"
#include "store/store.h"

namespace pocket::device {
namespace {

// False as soon as any installation folder has no host path or cannot be created; folders that
// already exist are not an error.
bool CreateFolders() {
  for (const wchar_t* folder : installation::Folders()) {
    std::optional<std::filesystem::path> host = MapPath(folder);
    if (!host) return false;
    std::error_code ec;
    std::filesystem::create_directories(*host, ec);
    if (ec) return false;
  }
  return true;
}

struct Step {
  const char* name;
  bool (*run)();
};

// Steps run in this order, each once per device.
constexpr Step kSteps[] = {
    {"folders", CreateFolders},
    {"registry", registry::WriteDefaults},
    {"alarm-sound", sound::InstallAlarmSound},
    {"system-databases", objectstore::CreateSystemDatabases},
    {"programs", process::InstallBuilt},
};

}  // namespace

bool FirstStart() {
  store::Connection* db = store::Open();
  if (!db) return false;
  db->Exec("CREATE TABLE IF NOT EXISTS device_init (step TEXT PRIMARY KEY)");
  for (const Step& step : kSteps) {
    auto done = db->Prepare("SELECT 1 FROM device_init WHERE step = ?1");
    done.Bind(1, step.name);
    // A row exists, so this step was done on an earlier start.
    if (done.Step()) continue;
    if (!done.ok()) return false;  // a store that cannot say is not set up again over itself
    // A failed step is not marked, so the next start tries it again.
    if (step.run()) {
      auto mark = db->Prepare("INSERT OR IGNORE INTO device_init (step) VALUES (?1)");
      mark.Bind(1, step.name).Run();
    }
  }
  return true;
}

}  // namespace pocket::device
