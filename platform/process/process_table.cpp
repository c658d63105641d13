/*
 * Keeps the device's process table as rows in the shared store. Each row is keyed by pid and
 * checked against the start time read from /proc, so a reused pid is told apart from the process
 * that entered. Enter, Leave and SetPriority act on the caller's own row. EnterStarted adds a
 * child's row without overwriting one the child already wrote. List reads every row, deletes the
 * dead ones and removes their sockets, and Find goes through List.
 */
#include "process_table.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "remote_messages.h"
#include "store/store.h"

namespace pocket::process {
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS processes (
  pid INTEGER PRIMARY KEY,
  start_time INTEGER NOT NULL,
  path TEXT NOT NULL,
  arguments TEXT NOT NULL,
  priority INTEGER NOT NULL);
)sql";

// The schema is ensured on each call. A missing store or a failed schema gives nullptr, which
// callers treat as failure or as an empty table.
store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "processes", kSchema)) return nullptr;
  return db;
}

bool Remove(store::Connection& db, int64_t pid) {
  auto remove = db.Prepare("DELETE FROM processes WHERE pid = ?1");
  return remove.Bind(1, pid).Run();
}

}  // namespace

std::optional<int64_t> StartTimeOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The name in parentheses may hold blanks; the fields after it do not.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // Skips the ") " after the name. Example: "1234 (a b) S 1 ..." leaves "S 1 ...", starting at
  // field 3.
  std::istringstream fields(line.substr(close + 2));
  std::string state;
  fields >> state;
  // A zombie or dead process counts as not live, even while its pid is still taken.
  if (state == "Z" || state == "X") return std::nullopt;
  std::string skipped;
  // Reads and discards fields 4 through 21, so the next read is starttime.
  for (int field = 4; field < 22; ++field) fields >> skipped;  // up to starttime, field 22
  int64_t startTime = 0;
  if (!(fields >> startTime)) return std::nullopt;
  return startTime;
}

bool IsAlive(int64_t pid, int64_t startTime) {
  std::optional<int64_t> actual = StartTimeOf(static_cast<pid_t>(pid));
  return actual && *actual == startTime;
}

bool Enter(const std::string& path, const std::string& arguments) {
  store::Connection* db = Store();
  std::optional<int64_t> startTime = StartTimeOf(getpid());
  if (!db || !startTime) return false;
  auto insert = db->Prepare(
      "INSERT OR REPLACE INTO processes (pid, start_time, path, arguments, priority) VALUES (?1, ?2, ?3, ?4, 3)");
  return insert.Bind(1, static_cast<int64_t>(getpid())).Bind(2, *startTime).Bind(3, path).Bind(4, arguments).Run();
}

bool EnterStarted(const ProcessEntry& started) {
  store::Connection* db = Store();
  if (!db) return false;
  // The program may have entered itself already, and changed its priority.
  auto insert = db->Prepare(
      "INSERT OR IGNORE INTO processes (pid, start_time, path, arguments, priority) VALUES (?1, ?2, ?3, ?4, ?5)");
  return insert.Bind(1, started.pid)
      .Bind(2, started.startTime)
      .Bind(3, started.path)
      .Bind(4, started.arguments)
      .Bind(5, started.priority)
      .Run();
}

void Leave() {
  if (store::Connection* db = Store()) Remove(*db, getpid());
}

std::vector<ProcessEntry> List() {
  std::vector<ProcessEntry> live;
  store::Connection* db = Store();
  if (!db) return live;
  std::vector<int64_t> dead;
  auto rows = db->Prepare("SELECT pid, start_time, path, arguments, priority FROM processes ORDER BY pid");
  while (rows.Step()) {
    ProcessEntry entry{rows.Int(0), rows.Int(1), rows.Text(2), rows.Text(3), static_cast<int>(rows.Int(4))};
    // Each row is checked against /proc, so an entry lives only while its pid and start time still
    // match.
    if (IsAlive(entry.pid, entry.startTime)) live.push_back(std::move(entry));
    else dead.push_back(entry.pid);
  }
  // Dead rows are deleted after the SELECT has finished stepping, not while it is still running.
  for (int64_t pid : dead) {
    Remove(*db, pid);
    // A newer process with the pid may already listen on the same path.
    if (!StartTimeOf(static_cast<pid_t>(pid))) RemoveSocketOf(pid);
  }
  return live;
}

std::optional<ProcessEntry> Find(int64_t pid) {
  // Goes through List, so looking up one pid also prunes every dead row.
  for (ProcessEntry& entry : List())
    if (entry.pid == pid) return std::move(entry);
  return std::nullopt;
}

bool SetPriority(int priority) {
  store::Connection* db = Store();
  if (!db) return false;
  auto update = db->Prepare("UPDATE processes SET priority = ?1 WHERE pid = ?2");
  return update.Bind(1, priority).Bind(2, static_cast<int64_t>(getpid())).Run();
}

}  // namespace pocket::process
