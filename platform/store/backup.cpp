/*
 * Packs the device's store and its file tree into one SQLite file, and unpacks such a file into a
 * staged device. Backup copies the live store into a partial file beside the target. It then adds
 * a saved_files row for each folder and regular file under the file root, and renames the partial
 * file over the target only when every step succeeded. Restore copies the saved store into the
 * staged store and drops saved_files there. It then runs the caller's finish, writes the files
 * into the staged folder and hands both to SwapInStaged.
 */
#include "backup.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "../kernel/device.h"
#include "device_swap.h"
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
  // Wrapped before rc is checked, because SQLite may hand back a handle even when opening fails,
  // and that handle must still be closed.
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
  // The step's code is kept before finish, which releases the backup object either way; only
  // SQLITE_DONE means every page was copied.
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
  // All rows go in one transaction, so a failure returns without COMMIT, in a file that Backup
  // then discards.
  if (!Exec(db, kFilesTable, why) || !Exec(db, "BEGIN", why)) return false;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO saved_files (path, data) VALUES (?1, ?2)", -1, &insert, nullptr);
  std::error_code ec;
  const fs::path root = device::FsRoot();
  for (auto entry = fs::recursive_directory_iterator(root, ec); !ec && entry != fs::recursive_directory_iterator();
       entry.increment(ec)) {
    const bool folder = entry->is_directory(ec);
    if (!folder && !entry->is_regular_file(ec)) continue;  // links and the like stay behind
    // generic_string stores '/' separators, which is what SavedName splits on when reading back;
    // for example root/apps/notes.txt is saved as apps/notes.txt.
    std::string path = fs::relative(entry->path(), root, ec).generic_string();
    sqlite3_bind_text(insert, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    std::string data;
    if (folder) {
      sqlite3_bind_null(insert, 2);
    } else {
      std::ifstream in(entry->path(), std::ios::binary);
      data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // SQLITE_STATIC is enough because data outlives the step below. An empty file still binds a
      // non-null pointer, since std::string::data() is never null. It is therefore stored as a
      // zero-length blob rather than NULL, which restore would take for a folder.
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

// A saved name as a path below the root: relative, and no component that
// climbs or stays ("..", "."), is empty or absolute; nullopt otherwise.
std::optional<fs::path> SavedName(std::string_view name) {
  fs::path relative;
  size_t start = 0;
  // The loop runs while start <= size so that the part after the last '/' is taken too; find's
  // npos is clamped to the end. For example, "apps/a.txt" yields apps, then a.txt. The names "",
  // "/x", "x/" and "x//y" each produce an empty part and are refused.
  while (start <= name.size()) {
    size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos) return std::nullopt;
    relative /= part;
    start = end + 1;
  }
  return relative;
}

// Writes the saved files below `root` (a fresh folder); false with `why`
// naming the first that cannot be written.
bool RestoreFiles(sqlite3* saved, const fs::path& root, std::string& why) {
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(saved, "SELECT path, data FROM saved_files ORDER BY path", -1, &rows, nullptr);
  std::error_code ec;
  int step = SQLITE_ROW;
  while (why.empty() && (step = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string name = text ? text : "";
    std::optional<fs::path> relative = SavedName(name);
    if (!relative) {
      why = "the saved file name \"" + name + "\" leaves the device";
      break;
    }
    const fs::path target = root / *relative;
    if (sqlite3_column_type(rows, 1) == SQLITE_NULL) {
      fs::create_directories(target, ec);
    } else {
      fs::create_directories(target.parent_path(), ec);
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      out.write(static_cast<const char*>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1));
      out.close();
      // The !ec check keeps a folder that could not be made from being reported as a failed write;
      // the line below reports it instead.
      if (!ec && !out) why = "cannot write the file " + name;
    }
    if (ec) why = "cannot make the folder of " + name + ": " + ec.message();
  }
  // After a break, step is still SQLITE_ROW but why is already set, so only a loop that ended on a
  // non-DONE step with no earlier reason counts as a read failure.
  if (why.empty() && step != SQLITE_DONE) why = std::string("cannot read the saved files: ") + sqlite3_errstr(step);
  sqlite3_finalize(rows);
  return why.empty();
}

bool IsSavedState(sqlite3* saved) {
  sqlite3_stmt* check = nullptr;
  // A file without the saved_files table, or one that is not an SQLite database, fails to prepare
  // this query and is refused.
  bool isState = sqlite3_prepare_v2(saved, "SELECT count(*) FROM saved_files", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW;
  sqlite3_finalize(check);
  return isState;
}

// The saved store as a store of its own at StagedStore(), made ready by
// `finish`; false with `why`.
bool StageStore(sqlite3* saved, const StagedFinish& finish, std::string& why) {
  Connection staged(StagedStore().string());
  if (!staged.ok()) {
    why = "cannot stage the store: " + staged.error();
    return false;
  }
  if (!Copy(saved, staged.handle(), why)) return false;
  // Dropping saved_files leaves only the store's own tables. finish runs before RestoreFiles, so
  // the folder it is given is still the empty one that BeginStaging made.
  if (!staged.Exec("DROP TABLE saved_files", "staging the store") || !finish(staged, StagedFs())) {
    why = std::string("cannot stage the store: ") + sqlite3_errmsg(staged.handle());
    return false;
  }
  return true;
}

}  // namespace

bool Backup(const fs::path& file, std::string& why) {
  std::error_code ec;
  const fs::file_status target = fs::symlink_status(file, ec);
  // symlink_status judges the name itself, so a link is refused rather than followed; a missing
  // file gives a not-found status and is allowed.
  if (fs::exists(target) && !fs::is_regular_file(target)) {
    why = "not a regular file (a device, pipe, folder or link is never replaced)";
    return false;
  }
  Connection* live = Open();
  if (!live) {
    why = "cannot open the device store";
    return false;
  }
  const fs::path partial = file.string() + ".partial";
  fs::remove(partial, ec);
  bool saved = false;
  {
    // The braces close the copy before it is renamed or removed.
    Database copy = OpenFile(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    // A partial file is thrown away on failure: it needs no journal.
    saved = copy && Exec(copy.get(), "PRAGMA journal_mode=OFF", why) && Copy(live->handle(), copy.get(), why) &&
            SaveFiles(copy.get(), why);
  }
  // The rename replaces an existing target in one step, so a reader sees either the old file or
  // the complete new one.
  if (saved) fs::rename(partial, file, ec);
  if (saved && ec) why = "cannot put it in place: " + ec.message();
  if (!saved || ec) {
    for (const char* suffix : {"", "-journal"}) fs::remove(partial.string() + suffix, ec);
    return false;
  }
  return true;
}

bool Restore(const fs::path& file, const StagedFinish& finish, std::string& why) {
  Database saved = OpenFile(file, SQLITE_OPEN_READONLY, why);
  if (!saved) return false;
  if (!IsSavedState(saved.get())) {
    why = "not a saved device state";
    return false;
  }
  // Refused before anything is staged: what would keep the old files.
  if (!CanRemoveTree(device::FsRoot(), why) || !BeginStaging(why)) {
    why += "; nothing changed";
    return false;
  }
  if (!StageStore(saved.get(), finish, why) || !RestoreFiles(saved.get(), StagedFs(), why)) {
    AbandonStaging();
    why += "; nothing changed";
    return false;
  }
  return SwapInStaged(why);
}

}  // namespace pocket::store
