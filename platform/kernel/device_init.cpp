#include "device_init.h"

#include <filesystem>
#include <system_error>

#include "device.h"
#include "objectstore/objectstore.h"
#include "process/programs.h"
#include "registry/hive.h"
#include "sound/alarm_sound.h"

namespace pocket::device {
namespace {

bool CreateFolders() {
  std::error_code ec;
  for (const char* folder : {"Windows", "Windows/Fonts", "Program Files/Almanor", "My Documents"})
    std::filesystem::create_directories(FsRoot() / folder, ec);
  return !ec;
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
