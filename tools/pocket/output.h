// Messages of the command line: results on standard output, errors on
// standard error as one line starting with "pocket: ".
#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace pocket::cli {

void Error(std::string_view message);
// Opens the device and its store, or says why not (the caller exits 1). A
// folder that holds no device is refused: only `init` and the default
// device's first use make one.
bool RequireDevice();
// Whether the chosen folder holds a device or is the default device, which
// its first use makes; otherwise says so, with how to make one.
bool DeviceExists();
// Opens the device and its store, making the device where there is none.
bool OpenDevice();
// Says once what failed in the device store, if anything did (a damaged or
// read-only store): true then, and the command exits 1 whatever it printed.
bool ReportStoreFault();

// Flushes standard output: false, having said once why, when what was
// printed did not reach its place (a full disk, a closed pipe).
bool FlushOutput();

// What --json prints: one indented document.
void PrintJson(const nlohmann::json& document);
// A --json listing: an array with `toJson` of each item.
template <typename Items, typename ToJson>
void PrintJsonArray(const Items& items, ToJson toJson) {
  nlohmann::json document = nlohmann::json::array();
  for (const auto& item : items) document.push_back(toJson(item));
  PrintJson(document);
}

}  // namespace pocket::cli
