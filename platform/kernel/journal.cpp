#include "journal.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../store/store.h"
#include "clock.h"

namespace pocket::journal {

const std::string& ProgramName() {
  static const std::string name = [] {
    if (const char* program = std::getenv("POCKET_PROGRAM"); program && *program) return std::string(program);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("unknown") : exe.filename().string();
  }();
  return name;
}

namespace {

store::Connection* OpenJournal() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "journal",
                                  "CREATE TABLE IF NOT EXISTS journal (seq INTEGER PRIMARY KEY AUTOINCREMENT, time "
                                  "TEXT NOT NULL, pid INTEGER NOT NULL, program TEXT NOT NULL, event TEXT NOT NULL, "
                                  "fields TEXT NOT NULL)"))
    return nullptr;
  return db;
}

}  // namespace

void Record(std::string_view event, const nlohmann::json& fields) {
  store::Connection* db = OpenJournal();
  if (!db) return;
  auto insert = db->Prepare("INSERT INTO journal (time, pid, program, event, fields) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, clock::Format(clock::NowMs()))
      .Bind(2, static_cast<int64_t>(getpid()))
      .Bind(3, ProgramName())
      .Bind(4, event)
      .Bind(5, fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  insert.Run();
}

std::vector<Entry> Read() {
  std::vector<Entry> entries;
  store::Connection* db = OpenJournal();
  if (!db) return entries;
  auto rows = db->Prepare("SELECT time, pid, program, event, fields FROM journal ORDER BY seq");
  while (rows.Step()) {
    nlohmann::json fields = nlohmann::json::parse(rows.Text(4), nullptr, false);
    if (!fields.is_object()) fields = nlohmann::json::object();
    entries.push_back({rows.Text(0), rows.Int(1), rows.Text(2), rows.Text(3), std::move(fields)});
  }
  return entries;
}

bool Clear() {
  store::Connection* db = OpenJournal();
  return db && db->Exec("DELETE FROM journal");
}

}  // namespace pocket::journal
