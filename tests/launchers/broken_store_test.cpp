// Programs on a store that fails them, started as another program starts
// them (no `pocket` checks the store first): each says so in a message box
// with the platform's words and ends with a failure, never going on with
// defaults or reporting success.
#include <notify.h>
#include <windbase.h>
#include <windows.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kernel/device.h"
#include "process_fixture.h"
#include "store/store.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;

void ZeroEveryPageAfterTheFirst() {
  store::Close();  // the last connection out folds the log into store.db
  constexpr int kPageSize = 4096;
  const fs::path store = device::StorePath();
  std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(kPageSize);
  file << std::string(fs::file_size(store) - kPageSize, '\0');
}

void RefuseRegistryWrites() {
  ASSERT_TRUE(store::Open()->Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON registry_values "
      "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
  store::Close();
}

// A task due a reminder, on a store refusing the notification service's
// registrations.
void RefuseRegistrations() {
  CeHandleAppNotifications(const_cast<LPWSTR>(L"Nobody.exe"));  // the service's tables made
  CEOID oid = 0;
  HANDLE tasks = CeOpenDatabase(&oid, const_cast<LPWSTR>(L"Tasks Database"), 0, 0, nullptr);
  ASSERT_NE(tasks, INVALID_HANDLE_VALUE);
  const SYSTEMTIME due = {2026, 12, 4, 17, 10, 0, 0, 0};
  CEPROPVAL task[3] = {};
  task[0].propid = 0x45030002;  // reminder set
  task[0].val.iVal = 1;
  task[1].propid = 0x45010003;  // its lead in minutes
  task[1].val.lVal = 15;
  task[2].propid = 0x41050040;  // the task's time
  SystemTimeToFileTime(&due, &task[2].val.filetime);
  EXPECT_NE(CeWriteRecordProps(tasks, 0, 3, task), 0u);
  CloseHandle(tasks);
  ASSERT_TRUE(store::Open()->Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON notifications "
      "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
  store::Close();
}

struct BrokenStoreCase {
  const char* name;
  const char* program;
  const char* commandLine;
  const char* script;  // what the user does, the message box's OK last
  std::function<void()> breakStore;
  const char* told;               // the message box's text
  bool startsMainApplication;  // the rest of the program's work still done
};

const BrokenStoreCase kCases[] = {
    {"WizardOnADamagedStore", "ALSettings", "", "tap-text \"OK\"\n", ZeroEveryPageAfterTheFirst,
     "The configuration registry database is corrupt.", false},
    {"WizardFinishOnAStoreRefusingWrites", "ALSettings", "", "tap-text \"Finish\"\ntap-text \"OK\"\n",
     RefuseRegistryWrites, "The configuration registry key could not be written.", false},
    {"TabLauncherOnADamagedStore", "ALTabLauncher", "3", "tap-text \"OK\"\n", ZeroEveryPageAfterTheFirst,
     "The configuration registry database is corrupt.", false},
    {"TabLauncherOnAStoreRefusingWrites", "ALTabLauncher", "3", "tap-text \"OK\"\n", RefuseRegistryWrites,
     "The configuration registry key could not be written.", true},
    {"MonitorScanOnADamagedStore", "ALNotification", "AppRunAfterSync", "tap-text \"OK\"\n",
     ZeroEveryPageAfterTheFirst, "The configuration registry database is corrupt.", false},
    {"MonitorScanOnAStoreRefusingRegistrations", "ALNotification", "AppRunAfterSync", "tap-text \"OK\"\n",
     RefuseRegistrations, "The system cannot write to the specified device.", false},
};

class BrokenStore : public ProcessTest, public ::testing::WithParamInterface<BrokenStoreCase> {
 protected:
  // Runs the program headless with the script; its exit code, and what it
  // told on its error output or in the journal.
  int Run(const BrokenStoreCase& c, std::string& told) const {
    const fs::path script = device() / "steps.script", err = device() / "err";
    std::ofstream(script) << c.script;
    std::string line = "POCKET_HEADLESS=1 POCKET_VIRTUAL_TIME=1 POCKET_SCRIPT='" + script.string() +
                       "' POCKET_PROGRAM=" + c.program + ".exe '" + BinaryPath(c.program).string() + "' '" +
                       c.commandLine + "' 2>'" + err.string() + "'";
    int status = std::system(line.c_str());
    std::ifstream in(err);
    told.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    for (const journal::Entry& entry : journal::Read()) told += entry.event + " " + entry.fields.dump() + "\n";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_P(BrokenStore, ProgramSaysSoAndFails) {
  const BrokenStoreCase& c = GetParam();
  c.breakStore();
  std::string told;
  EXPECT_EQ(Run(c, told), 1) << told;
  EXPECT_NE(told.find(std::string("messagebox")), std::string::npos) << told;
  EXPECT_NE(told.find(c.told), std::string::npos) << told;
  if (c.startsMainApplication) {
    EXPECT_TRUE(WaitForEntry([](const journal::Entry& entry) {
      return entry.event == "process.start" && entry.fields["path"] == "\\Program Files\\Almanor\\Almanor.exe";
    }));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, BrokenStore, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace pocket::testing
