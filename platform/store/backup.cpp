#include "backup.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "../kernel/device.h"
#include "store.h"

namespace pocket::store {
namespace {

namespace fs = std::filesystem;

// The device's files travel in this table of the saved state; directories
// are rows without data.
constexpr const char* kFilesTable =
    "CREATE TABLE saved_files (path TEXT PRIMARY KEY, data BLOB)";

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database OpenFile(const fs::path& file, int flags, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  Database owned(db);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  return owned;
}

// Copies the whole of `from` into `to` in one step, so the copy is one
// snapshot even while other processes write.
bool Copy(sqlite3* from, sqlite3* to, std::string& why) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    why = sqlite3_errmsg(to);
    return false;
  }
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errstr(rc);
    return false;
  }
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string& why) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  why = sqlite3_errmsg(db);
  return false;
}

bool SaveFiles(sqlite3* db, std::string& why) {
  if (!Exec(db, kFilesTable, why) || !Exec(db, "BEGIN", why)) return false;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO saved_files (path, data) VALUES (?1, ?2)", -1, &insert, nullptr);
  std::error_code ec;
  const fs::path root = device::FsRoot();
  for (auto entry = fs::recursive_directory_iterator(root, ec); !ec && entry != fs::recursive_directory_iterator();
       entry.increment(ec)) {
    const bool folder = entry->is_directory(ec);
    if (!folder && !entry->is_regular_file(ec)) continue;  // links and the like stay behind
    std::string path = fs::relative(entry->path(), root, ec).generic_string();
    sqlite3_bind_text(insert, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    std::string data;
    if (folder) {
      sqlite3_bind_null(insert, 2);
    } else {
      std::ifstream in(entry->path(), std::ios::binary);
      data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      sqlite3_bind_blob(insert, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    }
    bool stored = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    if (!stored) {
      why = sqlite3_errmsg(db);
      sqlite3_finalize(insert);
      return false;
    }
  }
  sqlite3_finalize(insert);
  if (ec) {
    why = "cannot read the device's files: " + ec.message();
    return false;
  }
  return Exec(db, "COMMIT", why);
}

bool RestoreFiles(sqlite3* saved, std::string& why) {
  std::error_code ec;
  const fs::path root = device::FsRoot();
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(saved, "SELECT path, data FROM saved_files ORDER BY path", -1, &rows, nullptr);
  while (!ec && sqlite3_step(rows) == SQLITE_ROW) {
    fs::path target = root / reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    if (target.lexically_normal().string().rfind(root.lexically_normal().string(), 0) != 0) continue;
    if (sqlite3_column_type(rows, 1) == SQLITE_NULL) {
      fs::create_directories(target, ec);
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1));
    if (!out) why = "cannot write " + target.string();
  }
  sqlite3_finalize(rows);
  if (ec) why = "cannot restore the device's files: " + ec.message();
  return why.empty();
}

}  // namespace

bool Backup(const fs::path& file, std::string& why) {
  Connection* live = Open();
  if (!live) {
    why = "cannot open the device store";
    return false;
  }
  std::error_code ec;
  fs::remove(file, ec);
  Database saved = OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  return saved && Copy(live->handle(), saved.get(), why) && SaveFiles(saved.get(), why);
}

bool Restore(const fs::path& file, std::string& why) {
  Database saved = OpenFile(file, SQLITE_OPEN_READONLY, why);
  if (!saved) return false;
  sqlite3_stmt* check = nullptr;
  bool isState = sqlite3_prepare_v2(saved.get(), "SELECT count(*) FROM saved_files", -1, &check, nullptr) ==
                     SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW;
  sqlite3_finalize(check);
  if (!isState) {
    why = "not a saved device state";
    return false;
  }
  Connection* live = Open();
  if (!live) {
    why = "cannot open the device store";
    return false;
  }
  if (!Copy(saved.get(), live->handle(), why)) return false;
  Close();  // the copied schema is new to every statement kept open
  live = Open();
  if (!live || !live->Exec("DROP TABLE saved_files")) {
    why = "cannot finish the restored store";
    return false;
  }
  return RestoreFiles(saved.get(), why);
}

}  // namespace pocket::store
