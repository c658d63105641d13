#include "store.h"

#include <mutex>
#include <set>
#include <thread>

#include "../kernel/device.h"

namespace pocket::store {
namespace {

// A writer waits this long inside SQLite, and the whole wait is retried a few
// times, before a write is reported as failed.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetries = 6;

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

Connection* g_connection = nullptr;
std::set<std::string, std::less<>> g_schemas;

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) {
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    status_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (!IsBusy(status_)) break;
  }
}

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_), status_(other.status_) {
  other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    status_ = other.status_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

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
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    status_ = sqlite3_step(stmt_);
    if (!IsBusy(status_)) break;
    sqlite3_reset(stmt_);
  }
  return status_ == SQLITE_ROW;
}

bool Statement::Run() {
  while (Step()) {
  }
  bool done = status_ == SQLITE_DONE;
  if (stmt_) sqlite3_reset(stmt_);
  return done;
}

void Statement::Reset() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  status_ = SQLITE_OK;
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
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // WAL lets readers go on while one process writes; NORMAL sync is durable
  // across process death, which is what the device promises.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA foreign_keys=ON")) {
    error_ = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

Connection::~Connection() { sqlite3_close(db_); }

bool Connection::Exec(std::string_view sql) const {
  std::string text(sql);
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (!IsBusy(rc)) return false;
  }
  return false;
}

Connection* Open() {
  if (!g_connection) {
    auto root = device::Root();
    if (!root) return nullptr;
    auto* connection = new Connection(device::StorePath().string());
    if (!connection->ok()) {
      delete connection;
      return nullptr;
    }
    g_connection = connection;
  }
  return g_connection;
}

void Close() {
  delete g_connection;
  g_connection = nullptr;
  g_schemas.clear();
}

Transaction::Transaction(Connection& db) : db_(db) {
  if (db_.InTransaction()) {
    joined_ = true;
    return;
  }
  began_ = db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (began_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
  if (joined_) return true;
  if (!began_) return false;
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    int rc = sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      began_ = false;
      return true;
    }
    if (!IsBusy(rc)) break;
  }
  return false;
}

bool EnsureSchema(Connection& db, std::string_view key, std::string_view sql) {
  if (g_schemas.contains(key)) return true;
  if (!db.Exec(sql)) return false;
  g_schemas.emplace(key);
  return true;
}

}  // namespace pocket::store
