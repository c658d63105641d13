// pocket-bench: runs every benchmark on a fresh temporary device.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "benches.h"
#include "store/store.h"

namespace {

struct Bench {
  const char* name;
  void (*run)();
};

const Bench kBenches[] = {
    {"settings", pocket::bench::SettingsLoadSave},
    {"task scan", pocket::bench::TaskScan},
    {"programs", pocket::bench::ProgramStartsAndMemory},
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  for (const Bench& bench : kBenches) {
    std::string device = (fs::temp_directory_path() / "pocket-bench-XXXXXX").string();
    if (!mkdtemp(device.data())) {
      std::perror("pocket-bench: temporary device");
      return 1;
    }
    setenv("POCKET_DEVICE", device.c_str(), 1);
    bench.run();
    pocket::store::Close();
    std::error_code ec;
    fs::remove_all(device, ec);
  }
  return 0;
}
