// The floor under the registry: the same logical work on one SQLite file
// with nothing else, set up as the device store is (WAL, NORMAL sync, the
// same checkpointing): a key table, a value table and a journal kept to the
// device journal's default limit in the same way, with every statement
// prepared once.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pocket::bench {

class ReferenceStore {
 public:
  explicit ReferenceStore(const std::filesystem::path& file);
  ~ReferenceStore();
  ReferenceStore(const ReferenceStore&) = delete;
  ReferenceStore& operator=(const ReferenceStore&) = delete;

  void Begin();
  void Commit();
  int64_t KeyId(const std::string& path);  // created when missing
  // Reads a value; true when it is there.
  bool Read(int64_t key, const std::string& name);
  // Writes a value and its journal row.
  void Write(int64_t key, const std::string& path, const std::string& name, int64_t type, const std::string& data);

 private:
  sqlite3_stmt* Prepare(const char* sql);
  void Run(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
  sqlite3_stmt *begin_, *commit_, *findKey_, *addKey_, *read_, *write_, *journal_, *trim_;
};

}  // namespace pocket::bench
