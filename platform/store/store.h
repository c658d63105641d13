// The device store: one SQLite database in WAL mode shared by every process of
// the device. Each process holds one connection (the platform is one shared
// library, so a program and the libraries it loads share it). Busy waits are
// bounded and retried; a caller never sees "database is locked".
#pragma once
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::store {

// The write-ahead log is folded back into the store once it passes this
// size, and cut back to it afterwards, so store.db-wal stays near it.
constexpr int64_t kWalLimitBytes = 1 << 20;

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool valid() const { return stmt_ != nullptr; }

  // Parameters are 1-based, as in SQLite.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, const void* data, size_t size);
  Statement& BindNull(int index);

  // Advances to the next row: true while there is one. A failure is reported
  // by ok() after the loop ends. A busy store is waited for and retried only
  // before the first row: a query is never restarted half-read, it fails.
  bool Step();
  // Runs a statement that returns no rows; true on success.
  bool Run();
  bool ok() const { return status_ == SQLITE_OK || status_ == SQLITE_DONE || status_ == SQLITE_ROW; }
  // SQLite's result code of the last step (SQLITE_OK before any).
  int status() const { return status_; }
  void Reset();

  int64_t Int(int column) const;
  std::string Text(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  bool IsNull(int column) const;

 private:
  friend class Connection;
  void Release();

  sqlite3_stmt* stmt_ = nullptr;
  int status_ = SQLITE_OK;
  bool rowsHandedOut_ = false;
  bool* lent_ = nullptr;  // set for a statement lent from its connection's cache
};

class Transaction;

class Connection {
 public:
  explicit Connection(const std::string& path);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }
  sqlite3* handle() const { return db_; }

  // A statement compiled once per connection and lent out while in use; the
  // same text asked for again meanwhile gets a statement of its own.
  Statement Prepare(std::string_view sql) const;
  // `what` names the work in the fault a failure leaves (see fault.h).
  bool Exec(std::string_view sql, const char* what = "writing the store") const;
  int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }
  bool InTransaction() const { return !sqlite3_get_autocommit(db_); }
  // A transaction begun and ended by two separate platform calls (an
  // object-store session's) rather than by a scope; the other transactions
  // of the process meanwhile join it as savepoints. Begin fails when a
  // transaction is open already; one still open when the connection closes
  // is rolled back.
  bool BeginSessionTransaction();
  bool EndSessionTransaction(bool commit);
  bool InSessionTransaction() const { return session_ != nullptr; }
  // Schemas ensured on this connection (see EnsureSchema).
  std::set<std::string, std::less<>>& schemas() { return schemas_; }

  // A number that stays the same while nothing is committed to the store,
  // by any process, this one included; never 0, and never handed out again
  // once it changed, by this or any later connection. What a process reads
  // from the store may be kept and reused for as long as the number it had
  // before reading stays current. Telling costs no store transaction and no
  // system call. While this connection has a transaction open, even a query
  // not yet finished, every call returns a new number: nothing is kept.
  uint64_t Generation();

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool lent = false;
  };

  sqlite3* db_ = nullptr;
  std::string error_;
  static constexpr size_t kCommitHeaderBytes = 96;
  const volatile void* commitHeader_ = nullptr;  // in the store's shared index
  std::array<unsigned char, kCommitHeaderBytes> lastHeader_{};
  uint64_t generation_ = 0;
  mutable std::map<std::string, std::unique_ptr<Cached>, std::less<>> cache_;
  std::set<std::string, std::less<>> schemas_;
  std::unique_ptr<Transaction> session_;
};

// The process's connection to the current device's store; opened (and the
// device created) on first use. Returns nullptr when the device cannot be used.
Connection* Open();
// Closes the connection, e.g. before a test switches to another device. The
// last connection to close folds the write-ahead log back into the store.
void Close();

// For a long piece of work done as several transactions (a scan in
// batches), before each: returns once the processes already waiting for the
// store have had their turn (or after the busy timeout), so that another
// program's write waits for one batch at most.
void LetWaitingWritersIn();

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed. Nested use joins
// the outer transaction through a savepoint: an inner transaction that is not
// committed undoes exactly its own writes, and the outer one goes on.
class Transaction {
 public:
  explicit Transaction(Connection& db);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  bool ok() const { return open_; }
  bool Commit();

 private:
  Connection& db_;
  bool open_ = false;
  bool nested_ = false;
};

// Reads made while it lives see one state of the store, and take the
// store's read lock once rather than once per statement. Inside a
// transaction it adds nothing: that already reads one state.
class ReadView {
 public:
  explicit ReadView(Connection& db);
  ReadView(const ReadView&) = delete;
  ReadView& operator=(const ReadView&) = delete;
  ~ReadView();

 private:
  Connection& db_;
  bool open_ = false;
};

// Each service creates its own tables on first use; the statements must be
// idempotent (CREATE ... IF NOT EXISTS).
bool EnsureSchema(Connection& db, std::string_view key, std::string_view sql);

}  // namespace pocket::store
