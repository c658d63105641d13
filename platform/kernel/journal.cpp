#include "journal.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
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

// The device's journal limit, as SQL.
const std::string& LimitSql() {
  static const std::string limit = "COALESCE((SELECT value FROM device_settings WHERE name = 'journal.limit'), " +
                                   std::to_string(kDefaultLimit) + ")";
  return limit;
}

// The journal keeps its newest entries, up to the device's limit. Older ones
// are dropped in bulk once every kTrimEvery entries: dropping one with each
// entry would rewrite the journal's first page with every write. Until then
// they lie past the limit, where nothing reads them. Entries number on from
// the newest, which is never dropped (a counter of its own would be one more
// page per write), so a cleared journal numbers from 1 again and the first
// entry kept tells how many were dropped.

// The dropping is done here rather than by a trigger on the table: a
// trigger makes SQLite keep a statement journal for every entry written
// inside a transaction. Stores made before keep no trigger either.
store::Connection* OpenJournal() {
  static const std::string schema =
      "CREATE TABLE IF NOT EXISTS journal (seq INTEGER PRIMARY KEY, time TEXT NOT NULL, pid INTEGER "
      "NOT NULL, program TEXT NOT NULL, event TEXT NOT NULL, fields TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS device_settings (name TEXT PRIMARY KEY, value);"
      "DROP TRIGGER IF EXISTS journal_bound";
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "journal", schema)) return nullptr;
  return db;
}

// Drops what lies past the limit once the entry just written completes a
// batch. Should the drop fail, the next batch drops it with its own.
void TrimAfter(store::Connection& db, int64_t seq) {
  if (seq % kTrimEvery != 0) return;
  db.Prepare("DELETE FROM journal WHERE seq <= ?1 - " + LimitSql()).Bind(1, seq).Run();
}

}  // namespace

namespace {

// getpid() is a system call each time; a forked child learns its own.
pid_t ProcessId() {
  static pid_t pid = [] {
    pthread_atfork(nullptr, nullptr, [] { pid = getpid(); });
    return getpid();
  }();
  return pid;
}

void Write(const std::string& time, std::string_view event, const std::string& fields) {
  if (store::Connection* db = OpenJournal()) {
    auto insert = db->Prepare("INSERT INTO journal (time, pid, program, event, fields) VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, time).Bind(2, static_cast<int64_t>(ProcessId())).Bind(3, ProgramName()).Bind(4, event);
    if (insert.Bind(5, fields).Run()) {
      TrimAfter(*db, db->LastInsertId());
      return;
    }
  }
  // An entry the store refuses (damaged, read-only, full) goes to the error
  // output, for a started program the device's programs.log: a failure the
  // journal should tell is never lost with it.
  std::fprintf(stderr, "pocket: not journalled: %s  %s[%d]  %.*s  %s\n", time.c_str(), ProgramName().c_str(),
               static_cast<int>(ProcessId()), static_cast<int>(event.size()), event.data(), fields.c_str());
}

struct Held {
  std::string time, event, fields;
};

struct HoldState {
  int depth = 0;
  int writing_back = 0;     // entries recorded meanwhile go straight out
  uint64_t first = 0;       // the mark of waiting.front()
  std::deque<Held> waiting;
  std::vector<Held> written;  // by the current write-back, until it settles
};

HoldState& Holding() {
  static HoldState state;
  return state;
}

// Writes an entry now, or keeps it waiting while a hold is open.
void Enter(std::string_view event, std::string text) {
  std::string time = clock::Format(clock::NowMs());
  HoldState& holding = Holding();
  if (holding.depth > 0 && holding.writing_back == 0) {
    holding.waiting.push_back({std::move(time), std::string(event), std::move(text)});
    return;
  }
  Write(time, event, text);
}

std::string Escaped(unsigned char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: {
      static const char kHex[] = "0123456789abcdef";
      return {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    }
  }
}

// As nlohmann::json writes a string: quotes, backslashes and control
// characters escaped, the rest as it is.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.substr(plain, i - plain));
    out += Escaped(c);
    plain = i + 1;
  }
  out.append(text.substr(plain));
  out += '"';
}

}  // namespace

void Record(std::string_view event, const nlohmann::json& fields) {
  Enter(event, fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Fields::Name(std::string_view name) {
  if (text_.size() > 1) text_ += ',';
  AppendQuoted(text_, name);
  text_ += ':';
}

Fields& Fields::Text(std::string_view name, std::string_view value) {
  Name(name);
  AppendQuoted(text_, value);
  return *this;
}

Fields& Fields::Number(std::string_view name, int64_t value) {
  Name(name);
  text_ += std::to_string(value);
  return *this;
}

Fields& Fields::Json(std::string_view name, const nlohmann::json& value) {
  Name(name);
  text_ += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return *this;
}

void Record(std::string_view event, Fields fields) {
  fields.text_ += '}';
  Enter(event, std::move(fields.text_));
}

namespace hold {

void Open() { ++Holding().depth; }

uint64_t Mark() {
  const HoldState& holding = Holding();
  return holding.first + holding.waiting.size();
}

WriteBack::WriteBack() { ++Holding().writing_back; }

WriteBack::~WriteBack() {
  HoldState& holding = Holding();
  --holding.writing_back;
  if (failed_) {
    holding.first -= holding.written.size();
    holding.waiting.insert(holding.waiting.begin(), holding.written.begin(), holding.written.end());
  }
  holding.written.clear();
}

void WriteBack::WriteUpTo(uint64_t mark) {
  HoldState& holding = Holding();
  while (!holding.waiting.empty() && holding.first < mark) {
    Held& entry = holding.waiting.front();
    Write(entry.time, entry.event, entry.fields);
    holding.written.push_back(std::move(entry));
    holding.waiting.pop_front();
    ++holding.first;
  }
}

void WriteBack::Failed() { failed_ = true; }

void Close() {
  HoldState& holding = Holding();
  if (holding.depth == 0) return;
  if (--holding.depth == 0) WriteBack().WriteUpTo(Mark());
}

}  // namespace hold

std::vector<Entry> Read(int64_t afterSeq) {
  std::vector<Entry> entries;
  store::Connection* db = OpenJournal();
  if (!db) return entries;
  auto rows = db->Prepare("SELECT time, pid, program, event, fields, seq FROM journal WHERE seq > max(?1, (SELECT "
                          "max(seq) FROM journal) - " + LimitSql() + ") ORDER BY seq");
  rows.Bind(1, afterSeq);
  while (rows.Step()) {
    nlohmann::json fields = nlohmann::json::parse(rows.Text(4), nullptr, false);
    if (!fields.is_object()) fields = nlohmann::json::object();
    entries.push_back({rows.Text(0), rows.Int(1), rows.Text(2), rows.Text(3), std::move(fields), rows.Int(5)});
  }
  return entries;
}

int64_t LastSeq() {
  store::Connection* db = OpenJournal();
  if (!db) return 0;
  auto row = db->Prepare("SELECT coalesce(max(seq), 0) FROM journal");
  return row.Step() ? row.Int(0) : 0;
}

bool Clear() {
  store::Connection* db = OpenJournal();
  return db && db->Exec("DELETE FROM journal");
}

int64_t Limit() {
  store::Connection* db = OpenJournal();
  if (!db) return kDefaultLimit;
  auto row = db->Prepare("SELECT " + LimitSql());
  return row.Step() ? row.Int(0) : kDefaultLimit;
}

bool SetLimit(int64_t entries) {
  store::Connection* db = OpenJournal();
  if (!db || entries < 1) return false;
  store::Transaction transaction(*db);
  // Entries past the old limit are gone for good, even when the new one is larger.
  auto trim = db->Prepare("DELETE FROM journal WHERE seq <= (SELECT max(seq) FROM journal) - min(?1, " + LimitSql() +
                          ")");
  auto set = db->Prepare("INSERT OR REPLACE INTO device_settings (name, value) VALUES ('journal.limit', ?1)");
  return transaction.ok() && trim.Bind(1, entries).Run() && set.Bind(1, entries).Run() && transaction.Commit();
}

int64_t Dropped() {
  store::Connection* db = OpenJournal();
  if (!db) return 0;
  auto row = db->Prepare("SELECT max(min(seq), max(seq) + 1 - " + LimitSql() + ") - 1 FROM journal");
  return row.Step() && !row.IsNull(0) ? row.Int(0) : 0;
}

}  // namespace pocket::journal
