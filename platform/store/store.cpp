#include "store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "../kernel/device.h"
#include "fault.h"

namespace pocket::store {
namespace {

// A writer waits this long inside SQLite, and the whole wait is retried a few
// times, before a write is reported as failed.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetries = 6;
constexpr int kPageBytes = 4096;  // SQLite's default page size
// How often a waiting writer tries the store again: the wait for a long
// writer's next pause must not add much to the wait for its batch.
constexpr auto kBusyPoll = std::chrono::milliseconds(1);

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// After each commit: once the log holds kWalLimitBytes of pages, fold it back
// and have the next writer start it afresh. A passive fold (SQLite's own
// automatic one) never restarts a log that other processes keep reading, so
// under steady use by several programs the log would grow without end; a
// restarting fold waits (within the busy timeout) for those readers instead.
// A fold that times out is simply tried again after the next commit.
int FoldLog(void*, sqlite3* db, const char* schema, int pages) {
  if (pages >= kWalLimitBytes / kPageBytes) sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  return SQLITE_OK;
}

// The shared index of a store in WAL mode starts with the header SQLite
// rewrites at every commit: two copies of 48 bytes, then the readers' marks.
// Its first region is mapped for the whole life of the connection.
constexpr int kIndexRegionBytes = 32768;

const volatile void* MapCommitHeader(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
      file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
    return nullptr;
  volatile void* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kIndexRegionBytes, 0, &region) != SQLITE_OK) return nullptr;
  return region;
}

// Process-wide, so that a connection opened later never repeats a number.
uint64_t g_generations = 0;

// Failures of the store itself, as opposed to a busy store or a row a
// constraint refused.
bool IsFault(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM: return true;
    default: return false;
  }
}

std::optional<Fault> g_fault;  // the first, for the command line
Fault g_lastFault;              // the latest, for a FaultWatch
uint64_t g_faults = 0;

void Note(Fault fault) {
  if (!g_fault) g_fault = fault;
  g_lastFault = std::move(fault);
  ++g_faults;
}

void NoteFault(int rc, sqlite3* db, const char* what) {
  if (IsFault(rc)) Note(Fault{what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc & 0xff});
}

Connection* g_connection = nullptr;

// Every process that waits for the store holds a shared lock on this file
// (beside the store) until the statement it waits in gets its turn; a long
// writer between two of its batches takes it exclusively, so those already
// waiting go first. SQLite alone gives no turns: a writer that commits and
// begins again at once would keep the store from a waiting one for good.
int g_turns = -1;
bool g_waiting = false;

int TurnsFile() {
  if (g_turns < 0) g_turns = open((device::StorePath().string() + "-turns").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  return g_turns;
}

std::chrono::steady_clock::time_point g_waitStart;

// SQLite's busy handler: waits in short steps for up to kBusyTimeoutMs,
// marked as waiting meanwhile.
int WaitForStore(void*, int count) {
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    g_waitStart = now;
    if (!g_waiting && TurnsFile() >= 0) g_waiting = flock(g_turns, LOCK_SH) == 0;
  }
  if (now - g_waitStart >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  usleep(static_cast<useconds_t>(std::chrono::microseconds(kBusyPoll).count()));
  return 1;
}

// The statement that waited has its answer: the turn is over.
void EndWait() {
  if (!g_waiting) return;
  flock(g_turns, LOCK_UN);
  g_waiting = false;
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) {
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    status_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    EndWait();
    if (!IsBusy(status_)) break;
  }
}

Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      status_(other.status_),
      rowsHandedOut_(other.rowsHandedOut_),
      lent_(std::exchange(other.lent_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Release();
    stmt_ = std::exchange(other.stmt_, nullptr);
    status_ = other.status_;
    rowsHandedOut_ = other.rowsHandedOut_;
    lent_ = std::exchange(other.lent_, nullptr);
  }
  return *this;
}

Statement::~Statement() { Release(); }

// A lent statement goes back to its connection's cache, reset; any other is
// finalized.
void Statement::Release() {
  if (!stmt_) return;
  if (lent_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    *lent_ = false;
  } else {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  lent_ = nullptr;
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size) {
  if (stmt_) sqlite3_bind_blob(stmt_, index, size ? data : "", static_cast<int>(size), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
  return *this;
}

bool Statement::Step() {
  if (!stmt_) return false;
  // After a failure part-way through, stepping again would start the query
  // over and hand out its first rows a second time.
  if (rowsHandedOut_ && !ok()) return false;
  for (int attempt = 1;; ++attempt) {
    status_ = sqlite3_step(stmt_);
    EndWait();
    if (status_ == SQLITE_ROW) {
      rowsHandedOut_ = true;
      return true;
    }
    if (!IsBusy(status_) || rowsHandedOut_ || attempt == kBusyRetries) break;
    sqlite3_reset(stmt_);
  }
  if (status_ == SQLITE_DONE) rowsHandedOut_ = false;
  NoteFault(status_, sqlite3_db_handle(stmt_), sqlite3_stmt_readonly(stmt_) ? "reading the store" : "writing the store");
  return false;
}

bool Statement::Run() {
  while (Step()) {
  }
  bool done = status_ == SQLITE_DONE;
  if (stmt_) sqlite3_reset(stmt_);
  rowsHandedOut_ = false;
  return done;
}

void Statement::Reset() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  status_ = SQLITE_OK;
  rowsHandedOut_ = false;
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::vector<uint8_t> Statement::Blob(int column) const {
  auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
  return data ? std::vector<uint8_t>(data, data + sqlite3_column_bytes(stmt_, column)) : std::vector<uint8_t>();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Connection::Connection(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    NoteFault(rc, db_, "opening the store");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_handler(db_, WaitForStore, nullptr);
  // WAL lets readers go on while one process writes; NORMAL sync is durable
  // across process death, which is what the device promises. The log is cut
  // back to kWalLimitBytes whenever it starts afresh.
  const std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                              "PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes);
  if (!Exec(pragmas, "opening the store")) {
    error_ = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_wal_hook(db_, FoldLog, nullptr);
  // A process that died without closing leaves its log behind, and the
  // next one to open starts with nothing of it marked as folded in: fold it
  // now, so that the next write starts the log afresh within its bound.
  std::error_code ec;
  if (static_cast<int64_t>(std::filesystem::file_size(path + "-wal", ec)) > kWalLimitBytes && !ec)
    Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

Connection::~Connection() {
  session_.reset();
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached->stmt);
  sqlite3_close_v2(db_);
}

Statement Connection::Prepare(std::string_view sql) const {
  auto found = cache_.find(sql);
  if (found == cache_.end()) {
    Statement compiled(db_, sql);
    if (!compiled.valid()) return compiled;
    auto cached = std::make_unique<Cached>();
    cached->stmt = std::exchange(compiled.stmt_, nullptr);
    found = cache_.emplace(std::string(sql), std::move(cached)).first;
  }
  Cached& cached = *found->second;
  if (cached.lent) return Statement(db_, sql);
  Statement lent;
  lent.stmt_ = cached.stmt;
  lent.lent_ = &cached.lent;
  cached.lent = true;
  return lent;
}

bool Connection::BeginSessionTransaction() {
  if (InTransaction()) return false;
  auto transaction = std::make_unique<Transaction>(*this);
  if (!transaction->ok()) return false;
  session_ = std::move(transaction);
  return true;
}

bool Connection::EndSessionTransaction(bool commit) {
  if (!session_) return false;
  const bool committed = commit && session_->Commit();
  session_.reset();
  return committed || !commit;
}

uint64_t Connection::Generation() {
  // A transaction of this connection, be it only a query not yet finished,
  // may see its own uncommitted writes or an older state than the store's.
  if (sqlite3_txn_state(db_, nullptr) != SQLITE_TXN_NONE) {
    generation_ = 0;
    return ++g_generations;
  }
  if (!commitHeader_) commitHeader_ = MapCommitHeader(db_);
  if (!commitHeader_) return ++g_generations;  // cannot tell: nothing read may be kept
  std::array<unsigned char, kCommitHeaderBytes> header;
  const auto* shared = static_cast<const volatile unsigned char*>(commitHeader_);
  for (size_t i = 0; i < header.size(); ++i) header[i] = shared[i];
  std::atomic_thread_fence(std::memory_order_acquire);
  if (generation_ == 0 || header != lastHeader_) {
    lastHeader_ = header;
    generation_ = ++g_generations;
  }
  return generation_;
}

bool Connection::Exec(std::string_view sql, const char* what) const {
  std::string text(sql);
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    EndWait();
    if (rc == SQLITE_OK) return true;
    NoteFault(rc, db_, what);
    if (!IsBusy(rc)) return false;
  }
  return false;
}

Connection* Open() {
  if (!g_connection) {
    auto root = device::Root();
    if (!root) return nullptr;
    // A device that has files is one that was set up: an empty or missing
    // store there is a loss to report, never a reason to start afresh.
    std::error_code ec;
    auto size = std::filesystem::file_size(device::StorePath(), ec);
    if ((ec || size == 0) && !std::filesystem::is_empty(device::FsRoot(), ec)) {
      Note(Fault{"opening the store", std::string(size == 0 && !ec ? "the store is empty" : "the store is missing") +
                                          " but the device was set up before (pocket init --force makes a fresh "
                                          "device)",
                 SQLITE_NOTADB});
      return nullptr;
    }
    const uint64_t faults = g_faults;
    auto* connection = new Connection(device::StorePath().string());
    if (!connection->ok()) {
      if (g_faults == faults) Note(Fault{"opening the store", connection->error(), SQLITE_CANTOPEN});
      delete connection;
      return nullptr;
    }
    g_connection = connection;
    // A process that ends normally closes its connection, so the last one
    // out leaves no write-ahead log behind. A forked child that exits keeps
    // its hands off the parent's connection.
    static const pid_t opener = [] {
      std::atexit([] {
        if (getpid() == opener) Close();
      });
      return getpid();
    }();
  }
  return g_connection;
}

void Close() {
  delete g_connection;
  g_connection = nullptr;
  if (g_turns >= 0) close(g_turns);
  g_turns = -1;
  g_waiting = false;
}

void LetWaitingWritersIn() {
  if (TurnsFile() < 0) return;
  const auto start = std::chrono::steady_clock::now();
  while (flock(g_turns, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kBusyTimeoutMs)) return;
    usleep(static_cast<useconds_t>(std::chrono::microseconds(kBusyPoll).count()));
  }
  flock(g_turns, LOCK_UN);
}

Transaction::Transaction(Connection& db) : db_(db) {
  nested_ = db_.InTransaction();
  open_ = db_.Prepare(nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE").Run();
}

Transaction::~Transaction() {
  if (!open_) return;
  if (nested_) {
    db_.Prepare("ROLLBACK TO nested").Run();
    db_.Prepare("RELEASE nested").Run();
  } else {
    db_.Prepare("ROLLBACK").Run();
  }
}

bool Transaction::Commit() {
  if (!open_) return false;
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    auto commit = db_.Prepare(nested_ ? "RELEASE nested" : "COMMIT");
    if (commit.Run()) {
      open_ = false;
      return true;
    }
    if (!IsBusy(commit.status())) break;
  }
  return false;
}

ReadView::ReadView(Connection& db) : db_(db) {
  if (!db_.InTransaction()) open_ = db_.Prepare("BEGIN").Run();
}

// Ending a transaction that only read waits for no one; should it fail,
// rolling back still ends it, so no later write is taken for a nested one.
ReadView::~ReadView() {
  if (open_ && !db_.Prepare("COMMIT").Run()) db_.Prepare("ROLLBACK").Run();
}

bool Fault::damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

std::optional<Fault> FirstFault() { return g_fault; }

FaultWatch::FaultWatch() : start_(g_faults) {}

std::optional<Fault> FaultWatch::Seen() const {
  if (g_faults == start_) return std::nullopt;
  return g_lastFault;
}

bool CheckQuickly() {
  Connection* db = Open();
  if (!db) return false;
  auto rows = db->Prepare("PRAGMA quick_check(1)");
  if (!rows.Step()) return false;  // the fault is noted by Step
  std::string found = rows.Text(0);
  if (found == "ok") return true;
  // One line, for the command line's one-line report.
  std::replace(found.begin(), found.end(), '\n', ' ');
  Note(Fault{"checking the store", "database disk image is malformed (" + found + ")", SQLITE_CORRUPT});
  return false;
}

bool EnsureSchema(Connection& db, std::string_view key, std::string_view sql) {
  if (db.schemas().contains(key)) return true;
  if (!db.Exec(sql)) return false;
  db.schemas().emplace(key);
  return true;
}

}  // namespace pocket::store
