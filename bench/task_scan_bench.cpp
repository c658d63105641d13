// The monitor's task scan over many tasks, a third with a reminder, against
// the floor under it: plain SQLite statements making the same reads (six
// properties a task, in sort order) and writes (one registration and one
// stored handle per reminder) in the same transactions (one per batch of
// tasks) on the same store file. Each scan runs in a child process, which
// also reports its peak memory: the scan streams, so memory must not grow
// with the task count. Times are processor time: the scan runs at a lowered
// priority, which on a busy machine would otherwise measure the other
// processes. Meanwhile another process writes the registry now and then,
// timing how long each write waits for the scan.
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windbase.h>
#include <windows.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "benches.h"
#include "kernel/device.h"
#include "monitor.h"
#include "setup/first_start.h"
#include "store/store.h"

namespace pocket::bench {
namespace {

// Processor seconds this process has used so far.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The child's peak memory and what the scan added to what it inherited.
struct ScanRun {
  double seconds = -1;
  long peakKb = -1;
  long grownKb = -1;
};

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// Tasks in one transaction; every third has its reminder set.
void AddTasks(int count) {
  CEOID oid = 0;
  WCHAR name[] = L"Tasks Database";
  HANDLE tasks = CeOpenDatabase(&oid, name, 0, 0, nullptr);
  store::Transaction all(*store::Open());
  for (int i = 0; i < count; ++i) {
    CEPROPVAL values[5] = {};
    values[0].propid = 0x410F0002;
    values[1].propid = 0x45030002;
    values[1].val.iVal = i % 3 == 0;
    values[2].propid = 0x45010003;
    values[2].val.lVal = 15;
    values[3].propid = 0x41050040;
    values[3].val.filetime = {0x5E6E4000u + static_cast<DWORD>(i) * 1000u, 0x01DC6E00u};
    values[4].propid = 0x0037001F;
    std::wstring subject = L"Task " + std::to_wstring(i);
    values[4].val.lpwstr = subject.data();
    CeWriteRecordProps(tasks, 0, 5, values);
  }
  all.Commit();
  CloseHandle(tasks);
}

// A process writing one registry value every few milliseconds until told
// to stop; each write's time, in milliseconds, comes back when it stops.
class RegistryWriter {
 public:
  RegistryWriter() {
    int stop[2], results[2];
    if (pipe(stop) != 0) return;
    if (pipe(results) != 0) {
      close(stop[0]);
      close(stop[1]);
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(stop[1]);
      close(results[0]);
      WriteUntilStopped(stop[0], results[1]);
      _exit(0);
    }
    close(stop[0]);
    close(results[1]);
    stop_ = stop[1];
    results_ = results[0];
  }

  // The writes' times; empty when the writer could not run.
  std::vector<double> Stop() {
    std::vector<double> waits;
    if (pid_ <= 0) return waits;
    close(stop_);
    double wait = 0;
    while (read(results_, &wait, sizeof wait) == sizeof wait) waits.push_back(wait);
    close(results_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return waits;
  }

 private:
  static void WriteUntilStopped(int stop, int results) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, 0, nullptr, &key, nullptr) != 0) return;
    pollfd stopped{stop, POLLIN, 0};
    for (DWORD n = 0; poll(&stopped, 1, 5) == 0; ++n) {
      const auto start = std::chrono::steady_clock::now();
      RegSetValueExW(key, L"Written", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (write(results, &ms, sizeof ms) != sizeof ms) break;
    }
    RegCloseKey(key);
  }

  pid_t pid_ = -1;
  int stop_ = -1;
  int results_ = -1;
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Runs the scan in a child on the device as it stands.
ScanRun ScanInChild() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  store::Close();
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    const long before = StatusKb("VmRSS:");
    const double start = CpuSeconds();
    TaskReminderScan();
    ScanRun run{CpuSeconds() - start, StatusKb("VmHWM:"), 0};
    run.grownKb = run.peakKb - before;
    ssize_t written = write(pipeFds[1], &run, sizeof run);
    _exit(written == sizeof run ? 0 : 1);
  }
  close(pipeFds[1]);
  ScanRun run;
  if (child < 0 || read(pipeFds[0], &run, sizeof run) != sizeof run) run = {};
  close(pipeFds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return run;
}

// The same reads and writes on tables of the same shape, in transactions
// of the scan's batches, statements prepared once, each write as durable and
// the log as bounded as the store has them; -1 when the store cannot be used.
double PlainSqliteSeconds(int count) {
  sqlite3* db = nullptr;
  if (sqlite3_open(device::StorePath().c_str(), &db) != SQLITE_OK) return -1;
  sqlite3_busy_timeout(db, 5000);
  const std::string logBound = "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" +
                               std::to_string(store::kWalLimitBytes / 4096) + "; PRAGMA journal_size_limit=" +
                               std::to_string(store::kWalLimitBytes) + ";";
  sqlite3_exec(db, logBound.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE bench_props (oid INTEGER, number INTEGER, type INTEGER, value, "
               "PRIMARY KEY (oid, number)) WITHOUT ROWID;"
               "CREATE TABLE bench_notes (handle INTEGER PRIMARY KEY AUTOINCREMENT, start INTEGER, title TEXT, "
               "text TEXT, sound TEXT);"
               "INSERT INTO bench_props SELECT oid, number, type, value FROM cedb_properties;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* next = nullptr;
  sqlite3_stmt* props = nullptr;
  sqlite3_stmt* add = nullptr;
  sqlite3_stmt* store = nullptr;
  sqlite3_prepare_v2(db, "SELECT oid FROM bench_props WHERE number = 16655 AND oid > ?1 ORDER BY oid LIMIT 1", -1,
                     &next, nullptr);
  sqlite3_prepare_v2(db, "SELECT number, type, value FROM bench_props WHERE oid = ?1 AND number IN (16655, 17667, 2, "
                     "17665, 16645, 55)", -1, &props, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO bench_notes (start, title, text, sound) VALUES (?1, 'Task Reminder', ?2, "
                     "'Alarm1.wav')", -1, &add, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO bench_props VALUES (?1, 2, 3, ?2)", -1, &store, nullptr);
  const double start = CpuSeconds();
  sqlite3_int64 oid = 0;
  for (int read = 0; read < count; ++read) {
    if (read % TASKS_PER_COMMIT == 0) sqlite3_exec(db, read ? "COMMIT; BEGIN IMMEDIATE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int64(next, 1, oid);
    if (sqlite3_step(next) != SQLITE_ROW) break;
    oid = sqlite3_column_int64(next, 0);
    sqlite3_reset(next);
    sqlite3_bind_int64(props, 1, oid);
    bool remind = false;
    std::string subject;
    while (sqlite3_step(props) == SQLITE_ROW) {
      if (sqlite3_column_int(props, 0) == 17667) remind = sqlite3_column_int(props, 2) != 0;
      if (sqlite3_column_int(props, 0) == 55) subject = reinterpret_cast<const char*>(sqlite3_column_text(props, 2));
    }
    sqlite3_reset(props);
    if (!remind) continue;
    sqlite3_bind_int64(add, 1, oid);
    sqlite3_bind_text(add, 2, subject.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(add);
    sqlite3_reset(add);
    sqlite3_bind_int64(store, 1, oid);
    sqlite3_bind_int64(store, 2, sqlite3_last_insert_rowid(db));
    sqlite3_step(store);
    sqlite3_reset(store);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double seconds = CpuSeconds() - start;
  for (sqlite3_stmt* statement : {next, props, add, store}) sqlite3_finalize(statement);
  sqlite3_exec(db, "DROP TABLE bench_props; DROP TABLE bench_notes;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return seconds;
}

}  // namespace

void TaskScan() {
  // Fresh devices each time: a second scan of the same tasks moves reminders
  // instead of registering them.
  constexpr int kRepetitions = 3;
  std::vector<double> scans, plains, ratios, smallPeaks, smallGrowths, largePeaks, largeGrowths, writeWaits;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    UseDevice("task-scan-" + std::to_string(repetition));
    device::FirstStart();  // the empty Tasks database the device comes with
    AddTasks(1000);
    const ScanRun small = ScanInChild();
    AddTasks(99000);
    store::Close();
    RegistryWriter writer;
    const ScanRun large = ScanInChild();
    const std::vector<double> waits = writer.Stop();
    writeWaits.insert(writeWaits.end(), waits.begin(), waits.end());
    store::Close();
    const double plain = PlainSqliteSeconds(100000);
    if (large.seconds <= 0 || plain <= 0) {
      std::printf("task scan: the scan or its reference could not run\n");
      return;
    }
    scans.push_back(large.seconds);
    plains.push_back(plain);
    ratios.push_back(large.seconds / plain);
    smallPeaks.push_back(static_cast<double>(small.peakKb));
    smallGrowths.push_back(static_cast<double>(small.grownKb));
    largePeaks.push_back(static_cast<double>(large.peakKb));
    largeGrowths.push_back(static_cast<double>(large.grownKb));
  }
  const Spread scan = Summarize(scans), plain = Summarize(plains), ratio = Summarize(ratios);
  std::printf("task scan of 100,000 tasks (33,334 reminders), processor time, median [min-max] of %d runs: %.2f s "
              "[%.2f-%.2f], plain SQLite %.2f s [%.2f-%.2f], ratio %.2f [%.2f-%.2f]\n",
              kRepetitions, scan.median, scan.low, scan.high, plain.median, plain.low, plain.high,
              scan.median / plain.median, ratio.low, ratio.high);
  std::printf("task scan memory (medians): peak %.0f kB (scan added %.0f kB) at 1,000 tasks, peak %.0f kB (scan added "
              "%.0f kB) at 100,000 tasks\n",
              Summarize(smallPeaks).median, Summarize(smallGrowths).median, Summarize(largePeaks).median,
              Summarize(largeGrowths).median);
  std::printf("registry writes during the scans (%d tasks a commit): %zu, wait median %.2f ms, 99th percentile %.2f ms, "
              "longest %.2f ms\n",
              TASKS_PER_COMMIT, writeWaits.size(), Percentile(writeWaits, 0.5), Percentile(writeWaits, 0.99),
              Percentile(writeWaits, 1.0));
}

}  // namespace pocket::bench
