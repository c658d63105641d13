/*
 * Lists a device's first-start steps as a fixed, ordered table of named functions, each reporting
 * success; InitSteps hands out that table. The folder step maps each installation folder through
 * MapPath and creates it with its parents.
 */
#include "device_init.h"

#include <filesystem>
#include <system_error>

#include "device.h"
#include "installation.h"
#include "objectstore/objectstore.h"
#include "process/programs.h"
#include "registry/hive.h"
#include "sound/alarm_sound.h"

namespace pocket::device {
namespace {

// Stops at the first folder that MapPath refuses or that cannot be made; a folder that already
// exists is no error.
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

// Steps run in this order, each once per device.
constexpr InitStep kSteps[] = {
    {"folders", CreateFolders},
    {"registry", registry::WriteDefaults},
    {"alarm-sound", sound::InstallAlarmSound},
    {"system-databases", objectstore::CreateSystemDatabases},
    {"programs", process::InstallBuilt},
};

}  // namespace

std::span<const InitStep> InitSteps() { return kSteps; }

}  // namespace pocket::device
