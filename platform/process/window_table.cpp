/*
 * Keeps every process's top-level windows in the shared store's windows table, and the foreground
 * handle in ui_state. PublishWindows rewrites only this process's rows, tagged with its pid and
 * start time, inside one transaction. Readers go through LiveRows, which checks each row's pid and
 * start time with IsAlive and skips and deletes the rows of dead processes, so reading also prunes
 * the table. The Published cache keeps unchanged rows from being rewritten.
 */
#include "window_table.h"

#include <unistd.h>

#include "kernel/text.h"
#include "process_table.h"
#include "store/store.h"

namespace pocket::process {
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS windows (
  handle INTEGER PRIMARY KEY,
  pid INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  class TEXT NOT NULL,
  title TEXT NOT NULL,
  owner INTEGER NOT NULL,
  visible INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ui_state (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)sql";

// Opens the store and ensures the schema on each call; nullptr when either fails, which callers
// treat as having no windows.
store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "windows", kSchema)) return nullptr;
  return db;
}

// The rows last committed by this process. It changes only after a successful commit, so a failed
// write is tried again at the next publish.
std::vector<WindowRow>& Published() {
  static std::vector<WindowRow> rows;
  return rows;
}

// Live rows of every process; rows of dead processes are deleted.
std::vector<WindowRow> LiveRows(std::string_view where = "", int64_t parameter = 0) {
  std::vector<WindowRow> rows;
  store::Connection* db = Store();
  if (!db) return rows;
  std::vector<int64_t> deadPids;
  auto query = db->Prepare("SELECT handle, pid, start_time, class, title, owner, visible FROM windows " +
                           std::string(where) + " ORDER BY handle");
  // When `where` is non-empty it must hold exactly the placeholder ?1; the parameter is bound only
  // then.
  if (!where.empty()) query.Bind(1, parameter);
  while (query.Step()) {
    // Liveness checks pid and start time together, so a reused pid with a different start time
    // counts as dead.
    if (!IsAlive(query.Int(1), query.Int(2))) {
      deadPids.push_back(query.Int(1));
      continue;
    }
    rows.push_back({static_cast<uint64_t>(query.Int(0)), text::FromUtf8(query.Text(3)), text::FromUtf8(query.Text(4)),
                    static_cast<uint64_t>(query.Int(5)), query.Int(6) != 0});
  }
  // Deletion waits until the query has finished; a pid with several dead rows appears, and is
  // deleted, once per row.
  for (int64_t pid : deadPids) db->Prepare("DELETE FROM windows WHERE pid = ?1").Bind(1, pid).Run();
  return rows;
}

bool Matches(const std::optional<std::wstring>& wanted, const std::wstring& actual) {
  return !wanted || text::CompareNoCase(*wanted, actual) == 0;
}

}  // namespace

void PublishWindows(const std::vector<WindowRow>& rows) {
  // An unchanged list skips the store entirely; an empty list published before any other writes
  // nothing.
  if (rows == Published()) return;
  store::Connection* db = Store();
  std::optional<int64_t> startTime = StartTimeOf(getpid());
  // Without this process's start time nothing is written, since readers judge the rows by it.
  if (!db || !startTime) return;
  store::Transaction transaction(*db);
  // Deleting first drops windows that closed since the last publish.
  db->Prepare("DELETE FROM windows WHERE pid = ?1").Bind(1, static_cast<int64_t>(getpid())).Run();
  for (const WindowRow& row : rows) {
    auto insert = db->Prepare(
        "INSERT OR REPLACE INTO windows (handle, pid, start_time, class, title, owner, visible) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, static_cast<int64_t>(row.handle))
        .Bind(2, static_cast<int64_t>(getpid()))
        .Bind(3, *startTime)
        .Bind(4, text::ToUtf8(row.className))
        .Bind(5, text::ToUtf8(row.title))
        .Bind(6, static_cast<int64_t>(row.owner))
        .Bind(7, row.visible ? 1 : 0)
        .Run();
  }
  if (transaction.Commit()) Published() = rows;
}

std::optional<WindowRow> FindWindowRow(const std::optional<std::wstring>& className,
                                       const std::optional<std::wstring>& title) {
  // Leaves out this process's own windows; the first match has the lowest handle, because LiveRows
  // orders by handle.
  for (WindowRow& row : LiveRows("WHERE pid != ?1", getpid()))
    if (Matches(className, row.className) && Matches(title, row.title)) return std::move(row);
  return std::nullopt;
}

std::optional<WindowRow> WindowRowOf(uint64_t handle) {
  std::vector<WindowRow> rows = LiveRows("WHERE handle = ?1", static_cast<int64_t>(handle));
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

std::vector<WindowRow> AllWindowRows() { return LiveRows(); }

uint64_t ForegroundWindow() {
  store::Connection* db = Store();
  if (!db) return 0;
  auto row = db->Prepare("SELECT value FROM ui_state WHERE name = 'foreground'");
  if (!row.Step()) return 0;
  auto handle = static_cast<uint64_t>(row.Int(0));
  // A stored handle whose window or process is gone reads as 0; the ui_state row itself stays.
  return WindowRowOf(handle) ? handle : 0;
}

void SetForegroundWindowRow(uint64_t handle) {
  if (store::Connection* db = Store())
    db->Prepare("INSERT OR REPLACE INTO ui_state (name, value) VALUES ('foreground', ?1)")
        .Bind(1, static_cast<int64_t>(handle))
        .Run();
}

}  // namespace pocket::process
