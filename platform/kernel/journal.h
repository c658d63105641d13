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

struct Entry {
  std::string time;
  int64_t pid = 0;
  std::string program;
  std::string event;
  nlohmann::json fields;
};

// Every entry, oldest first.
std::vector<Entry> Read();
bool Clear();

// The program's bare name as the device knows it ("ALSettings.exe").
const std::string& ProgramName();

}  // namespace pocket::journal
