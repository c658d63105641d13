// The JSON form of object-store records, for `db dump` and `db import`:
// [{"oid": 17, "props": {"0x410F0002": 1, "0x0037001F": "Buy milk", ...}}],
// each property keyed by its identifier in hexadecimal, its value in the form
// its type gives (numbers, strings, FILETIMEs as local "YYYY-MM-DD HH:MM:SS"
// with ".mmm" when there are milliseconds, blobs as base64).
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/objectstore.h"

namespace pocket::cli {

nlohmann::json RecordToJson(const objectstore::Record& record);
// One property as text for people: "0x0037001F=\"Buy milk\"".
std::string PropertyToText(const objectstore::Property& property);

struct ImportedRecord {
  std::optional<uint32_t> oid;  // none: a new record
  std::vector<objectstore::Property> properties;
};

// The JSON of an import document, or nullopt with `error` saying why; a
// number beyond what a double holds is named by its path ("[2].oid").
std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& error);

// The records of an import document, or nullopt with `error` naming the bad
// record's path ("[2].props.0x0037001F") and why.
std::optional<std::vector<ImportedRecord>> RecordsFromJson(const nlohmann::json& document, std::string& error);

}  // namespace pocket::cli
