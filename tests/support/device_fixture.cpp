#include "support/device_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "process/process_table.h"
#include "process/stop.h"
#include "setup/first_start.h"
#include "store/store.h"

namespace pocket::testing {
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Host processes other than this one whose environment names the device:
// every program started on it has it from the moment it runs.
bool AnyProgramOf(const fs::path& device) {
  const std::string entry = "POCKET_DEVICE=" + device.string();
  std::error_code ec;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
    const std::string pid = process.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos || std::stol(pid) == getpid()) continue;
    std::istringstream environment(ReadFile(process.path() / "environ"));
    for (std::string variable; std::getline(environment, variable, '\0');)
      if (variable == entry) return true;
  }
  return false;
}

}  // namespace

fs::path BinaryPath(const std::string& name) { return fs::path(POCKET_BIN_DIR) / name; }

void DeviceTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "pocket-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  device_ = pattern;
  setenv("POCKET_DEVICE", device_.c_str(), 1);
  unsetenv("POCKET_VIRTUAL_TIME");
  device::FirstStart();
}

// Programs the test started, detached or not, would outlive their device:
// each is ended by process, not asked by window, before the device goes.
void DeviceTest::TearDown() {
  for (const process::ProcessEntry& entry : process::List()) {
    if (entry.pid == getpid()) continue;
    kill(static_cast<pid_t>(entry.pid), SIGKILL);
    process::WaitForExit(entry.pid, entry.startTime, 5000);
  }
  store::Close();
  std::error_code ec;
  fs::remove_all(device_, ec);
}

bool DeviceTest::WaitUntilQuiet() const {
  for (int round = 0; round < 200; ++round) {
    if (!AnyProgramOf(device_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

int DeviceTest::Pocket(const std::string& args, std::string* out, std::string* err) const {
  // Files of the calling thread's own, so that threads may run pocket at once.
  const std::string caller = std::to_string(gettid());
  fs::path outFile = device_ / ("pocket." + caller + ".out");
  fs::path errFile = device_ / ("pocket." + caller + ".err");
  std::string command = BinaryPath("pocket").string() + " --device '" + device_.string() + "' " + args + " >'" +
                        outFile.string() + "' 2>'" + errFile.string() + "'";
  int status = std::system(command.c_str());
  if (out) *out = ReadFile(outFile);
  if (err) *err = ReadFile(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pocket::testing
