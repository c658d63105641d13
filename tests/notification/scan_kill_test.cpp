// A task scan cut short by the death of its process leaves every
// registration with its task's stored handle and every stored handle with
// its registration, and the next scan gives each task one reminder. A child
// process scans and is killed from a store observer at each write in turn;
// the parent checks what landed, then scans again to the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "monitor.h"
#include "monitor_fixture.h"
#include "notify/service.h"
#include "objectstore/objectstore.h"
#include "store/store.h"

namespace pocket::testing {
namespace {

const char kTasks[] = "Tasks Database";
constexpr uint32_t kHandleProperty = 0x00020003;

// Where the child dies: at the n-th row the scan writes to a table SQLite
// reports changes of (registrations, journal entries), or at the n-th commit.
struct KillPoint {
  int row = 0;
  int commit = 0;
};

KillPoint g_killAt;
int g_rows = 0;
int g_commits = 0;

void OnRowChange(void*, int, const char*, const char* table, sqlite3_int64) {
  if ((std::strcmp(table, "notifications") == 0 || std::strcmp(table, "journal") == 0) && ++g_rows == g_killAt.row)
    raise(SIGKILL);
}

int OnCommit(void*) {
  if (++g_commits == g_killAt.commit) raise(SIGKILL);
  return 0;
}

json Reminded(const std::string& subject, int remind) {
  return {{"props",
           {{"0x0037001F", subject}, {"0x45030002", remind}, {"0x45010003", 15}, {"0x41050040", "2026-12-16 10:00:00"}}}};
}

class ScanKill : public MonitorTest {
 protected:
  // `count` tasks, every third without its reminder set; the store as it
  // stands is kept so that each kill starts from it.
  void SetUpTasks(int count) {
    json tasks = json::array();
    for (int i = 0; i < count; ++i) tasks.push_back(Reminded("task " + std::to_string(i), i % 3 != 2));
    Import(kTasks, tasks);
    reminded_ = count - count / 3;
    store::Open();
    store::Close();  // the last connection out folds the log into the file
    std::filesystem::copy_file(device() / "store.db", device() / "before.db");
  }

  void Restore() {
    store::Close();
    for (const char* leftover : {"store.db-wal", "store.db-shm"}) std::filesystem::remove(device() / leftover);
    std::filesystem::copy_file(device() / "before.db", device() / "store.db",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Scans in a child that dies at `point`; true when it was killed there,
  // false when the scan ended before reaching it.
  bool ScanKilledAt(KillPoint point) {
    store::Close();  // a store connection must not cross fork()
    pid_t pid = fork();
    if (pid == 0) {
      g_killAt = point;
      sqlite3_update_hook(store::Open()->handle(), OnRowChange, nullptr);
      sqlite3_commit_hook(store::Open()->handle(), OnCommit, nullptr);
      TaskReminderScan();
      _exit(StoreFailure ? 2 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // Stored handles by task and the Tasks application's registrations.
  std::map<uint32_t, uint32_t> StoredHandles() {
    std::map<uint32_t, uint32_t> handles;
    for (const objectstore::Record& task : objectstore::ReadAllRecords(objectstore::FindDatabase(kTasks)->oid))
      for (const objectstore::Property& p : task.properties)
        if (p.id == kHandleProperty && std::get<int64_t>(p.value) != 0)
          handles[task.oid] = static_cast<uint32_t>(std::get<int64_t>(p.value));
    return handles;
  }
  std::set<uint32_t> Registrations() {
    std::set<uint32_t> handles;
    for (const notify::Registration& r : notify::List())
      if (r.application == "TASKS.EXE") handles.insert(r.handle);
    return handles;
  }

  // Each registration stored in one task, each stored handle registered.
  void ExpectEveryRegistrationWithItsTask(const std::string& where) {
    std::map<uint32_t, uint32_t> stored = StoredHandles();
    std::set<uint32_t> storedHandles;
    for (const auto& [task, handle] : stored) EXPECT_TRUE(storedHandles.insert(handle).second) << where;
    EXPECT_EQ(storedHandles, Registrations()) << where;
  }

  int reminded_ = 0;
};

TEST_F(ScanKill, AKillAtAnyWriteOrCommitLeavesNoRegistrationWithoutItsHandle) {
  SetUpTasks(6);
  for (bool atCommit : {false, true}) {
    int points = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE((atCommit ? "killed at commit " : "killed at row ") + std::to_string(n));
      Restore();
      if (!ScanKilledAt(atCommit ? KillPoint{0, n} : KillPoint{n, 0})) break;
      ++points;
      ExpectEveryRegistrationWithItsTask("after the kill");
      EXPECT_TRUE(Registrations().empty()) << "the tasks are one batch: nothing lands before its commit";
      ASSERT_FALSE(ScanKilledAt({}));
      ExpectEveryRegistrationWithItsTask("after the next scan");
      EXPECT_EQ(Registrations().size(), static_cast<size_t>(reminded_));
    }
    // A registration, its journal entry and its task's write, for each.
    if (!atCommit) {
      EXPECT_GE(points, 3 * reminded_);
    }
    EXPECT_GT(points, 0);
  }
  // Not killed, the scan registers every reminder.
  EXPECT_EQ(Registrations().size(), static_cast<size_t>(reminded_));
  EXPECT_EQ(StoredHandles().size(), static_cast<size_t>(reminded_));
}

// A long scan commits a batch at a time: a kill in the second batch keeps
// the first whole and the second not at all.
TEST_F(ScanKill, AKillInALaterBatchKeepsTheBatchesBefore) {
  SetUpTasks(TASKS_PER_COMMIT + 30);
  const int firstBatch = TASKS_PER_COMMIT - TASKS_PER_COMMIT / 3;
  // Three rows a reminder: well into the second batch, and at its last row.
  for (int row : {3 * firstBatch + 12, 3 * reminded_ - 1}) {
    SCOPED_TRACE("killed at row " + std::to_string(row));
    Restore();
    ASSERT_TRUE(ScanKilledAt({row, 0}));
    ExpectEveryRegistrationWithItsTask("after the kill");
    EXPECT_EQ(Registrations().size(), static_cast<size_t>(firstBatch));
    ASSERT_FALSE(ScanKilledAt({}));
    ExpectEveryRegistrationWithItsTask("after the next scan");
    EXPECT_EQ(Registrations().size(), static_cast<size_t>(reminded_));
  }
}

}  // namespace
}  // namespace pocket::testing
