/*
 * Opens one SQLite file, sets it up and creates its tables in the constructor, then prepares every
 * statement once for reuse. Callers bracket work with Begin and Commit. KeyId turns a path into
 * the row id that Read and Write take, and each Write also appends a journal row and sometimes
 * trims old ones.
 */
#include "reference_store.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "kernel/journal.h"
#include "store/store.h"

namespace pocket::bench {

ReferenceStore::ReferenceStore(const std::filesystem::path& file) {
  sqlite3_open(file.c_str(), &db_);
  // Waits up to five seconds for a lock held by another connection instead of failing at once with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 5000);
  // wal_autocheckpoint counts pages, so the byte limit is divided by 4096, SQLite's default page
  // size; journal_size_limit takes bytes as they are.
  const std::string setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" +
      std::to_string(store::kWalLimitBytes / 4096) + "; PRAGMA journal_size_limit=" +
      std::to_string(store::kWalLimitBytes) +
      "; CREATE TABLE IF NOT EXISTS keys (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE);"
      "CREATE TABLE IF NOT EXISTS vals (key INTEGER NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL, data, "
      "PRIMARY KEY (key, name));"
      "CREATE TABLE IF NOT EXISTS journal (seq INTEGER PRIMARY KEY, time TEXT NOT NULL, pid INTEGER "
      "NOT NULL, program TEXT NOT NULL, event TEXT NOT NULL, fields TEXT NOT NULL)";
  sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
  // IMMEDIATE takes the write lock when the transaction starts rather than at its first write.
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  findKey_ = Prepare("SELECT id FROM keys WHERE path = ?1");
  addKey_ = Prepare("INSERT INTO keys (path) VALUES (?1)");
  read_ = Prepare("SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
  write_ = Prepare(
      "INSERT INTO vals (key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (key, name) DO UPDATE SET type = excluded.type, data = excluded.data");
  journal_ = Prepare("INSERT INTO journal (time, pid, program, event, fields) VALUES (?1, ?2, 'bench', ?3, ?4)");
  // The limit is built into the SQL text: with seq S and limit L it deletes rows numbered up to S
  // − L, leaving the newest L.
  trim_ = Prepare(("DELETE FROM journal WHERE seq <= ?1 - " + std::to_string(journal::kDefaultLimit)).c_str());
}

ReferenceStore::~ReferenceStore() {
  // Each statement must be finalized before sqlite3_close can close the connection, which is why
  // Prepare records every one.
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

sqlite3_stmt* ReferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  statements_.push_back(statement);
  return statement;
}

// Steps until no row comes back and then resets, so the statement can run again; its bindings stay
// until rebound.
void ReferenceStore::Run(sqlite3_stmt* statement) {
  while (sqlite3_step(statement) == SQLITE_ROW) {
  }
  sqlite3_reset(statement);
}

void ReferenceStore::Begin() { Run(begin_); }

void ReferenceStore::Commit() { Run(commit_); }

int64_t ReferenceStore::KeyId(const std::string& path) {
  sqlite3_bind_text(findKey_, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
  // Auto-assigned INTEGER PRIMARY KEY ids start at 1, so 0 here means no row was found.
  int64_t id = sqlite3_step(findKey_) == SQLITE_ROW ? sqlite3_column_int64(findKey_, 0) : 0;
  sqlite3_reset(findKey_);
  if (id) return id;
  sqlite3_bind_text(addKey_, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
  Run(addKey_);
  return sqlite3_last_insert_rowid(db_);
}

bool ReferenceStore::Read(int64_t key, const std::string& name) {
  sqlite3_bind_int64(read_, 1, key);
  sqlite3_bind_text(read_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  bool found = sqlite3_step(read_) == SQLITE_ROW && sqlite3_column_bytes(read_, 1) >= 0;
  sqlite3_reset(read_);
  return found;
}

void ReferenceStore::Write(int64_t key, const std::string& path, const std::string& name, int64_t type,
                           const std::string& data) {
  sqlite3_bind_int64(write_, 1, key);
  sqlite3_bind_text(write_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_int64(write_, 3, type);
  sqlite3_bind_text(write_, 4, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
  // The upsert replaces the type and data of an existing (key, name) row rather than adding a
  // second one.
  Run(write_);
  // The journal row carries what the registry's does: time, key, name, data.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  gmtime_r(&now.tv_sec, &parts);
  char time[64];
  // UTC time with milliseconds taken from the nanoseconds, so 123456789 ns gives 123.
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, now.tv_nsec / 1000000);
  std::string fields = "{\"key\":\"" + path + "\",\"value\":\"" + name + "\",\"type\":" + std::to_string(type) +
                       ",\"data\":\"" + data + "\"}";
  sqlite3_bind_text(journal_, 1, time, -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(journal_, 2, getpid());
  sqlite3_bind_text(journal_, 3, "registry.set", -1, SQLITE_STATIC);
  sqlite3_bind_text(journal_, 4, fields.data(), static_cast<int>(fields.size()), SQLITE_STATIC);
  Run(journal_);
  // Trims only on every kTrimEvery-th journal row, so between trims the journal runs past the
  // limit.
  if (int64_t seq = sqlite3_last_insert_rowid(db_); seq % journal::kTrimEvery == 0) {
    sqlite3_bind_int64(trim_, 1, seq);
    Run(trim_);
  }
}

}  // namespace pocket::bench
