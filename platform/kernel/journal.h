// The device journal: every side effect a user or a test may want to see,
// with device time, process and program. `pocket journal` prints it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::journal {

// Appends one entry; `fields` is a JSON object with the event's own fields.
// Inside a store transaction the entry commits (or vanishes) with it.
void Record(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

// An entry's fields written straight as the JSON text that is stored, for
// callers journalling every write: building a JSON object first cost more
// than storing the entry. Text must be valid UTF-8 (as text::ToUtf8 makes).
class Fields {
 public:
  Fields& Text(std::string_view name, std::string_view value);
  Fields& Number(std::string_view name, int64_t value);
  Fields& Json(std::string_view name, const nlohmann::json& value);

 private:
  friend void Record(std::string_view event, Fields fields);
  void Name(std::string_view name);

  std::string text_ = "{";
};
void Record(std::string_view event, Fields fields);

struct Entry {
  std::string time;
  int64_t pid = 0;
  std::string program;
  std::string event;
  nlohmann::json fields;
  int64_t seq = 0;  // numbers on; a cleared journal starts again from 1
};

// Every entry kept, oldest first; or those after entry `afterSeq`.
std::vector<Entry> Read(int64_t afterSeq = 0);
// The newest entry's number; 0 when the journal is empty.
int64_t LastSeq();
bool Clear();

// The journal keeps the newest entries up to a limit, a device setting.
// Older ones are dropped in bulk, once every kTrimEvery entries.
constexpr int64_t kDefaultLimit = 100000;
constexpr int64_t kTrimEvery = 1024;
int64_t Limit();
bool SetLimit(int64_t entries);
// How many older entries were dropped to keep within the limit since the
// journal was last cleared.
int64_t Dropped();

// Holding keeps the journal in call order across a registry transaction,
// whose writes reach the store (and are journalled) only at commit. While a
// hold is open, entries of this process wait here with their own times; the
// transaction's commit writes them back between its own entries, each after
// the writes that were made before it. A process killed during a hold loses
// the waiting entries, never a committed one.
namespace hold {
// Opens one hold (holds nest); entries recorded from now on wait.
void Open();
// How many entries have been held so far in this process: a mark to pass to
// WriteUpTo later.
uint64_t Mark();
// A commit writing held entries back: entries recorded meanwhile (the
// commit's own) go straight out, and WriteUpTo writes waiting ones, all in
// the committer's store transaction. When that transaction fails, Failed()
// puts the written-back entries back to wait, so none is lost.
class WriteBack {
 public:
  WriteBack();
  ~WriteBack();
  WriteBack(const WriteBack&) = delete;
  WriteBack& operator=(const WriteBack&) = delete;
  // Writes the waiting entries recorded before `mark`, oldest first.
  void WriteUpTo(uint64_t mark);
  void Failed();

 private:
  bool failed_ = false;
};
// Closes one hold; the last one writes whatever still waits.
void Close();
}  // namespace hold

// The program's bare name as the device knows it ("ALSettings.exe").
const std::string& ProgramName();

}  // namespace pocket::journal
