// The object store's databases in the device store, below the platform calls
// and for the command line. Property values keep the type they were written
// with: numbers and FILETIMEs (100 ns ticks) as integers, strings as UTF-8,
// blobs as bytes. Failures set the platform's last error.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pocket::objectstore {

using Value = std::variant<int64_t, std::string, std::vector<uint8_t>>;

struct Property {
  uint32_t id = 0;  // number << 16 | type
  Value value;
};

struct Record {
  uint32_t oid = 0;
  std::vector<Property> properties;  // by property number
};

struct SortOrder {
  uint32_t propid = 0;
  uint32_t flags = 0;
};

struct DatabaseInfo {
  uint32_t oid = 0;
  std::string name;
  uint32_t type = 0;
  std::vector<SortOrder> sortOrders;
  int64_t records = 0;
};

constexpr uint16_t TypeOf(uint32_t propid) { return static_cast<uint16_t>(propid & 0xFFFF); }
constexpr uint16_t NumberOf(uint32_t propid) { return static_cast<uint16_t>(propid >> 16); }
// The value types the store keeps.
bool IsKnownType(uint16_t type);
// Whether a value has the representation its type asks for (and fits it).
bool Fits(uint16_t type, const Value& value);

std::vector<DatabaseInfo> ListDatabases();
std::optional<DatabaseInfo> FindDatabase(std::string_view name);
std::optional<DatabaseInfo> FindDatabase(uint32_t oid);
// The new database's identifier, or 0 (ERROR_DUP_NAME when the name is taken).
uint32_t CreateDatabase(std::string_view name, uint32_t type, const std::vector<SortOrder>& sortOrders);
bool DeleteDatabase(uint32_t oid);
// First start: the databases the platform's own applications keep.
bool CreateSystemDatabases();

std::optional<Record> ReadRecord(uint32_t database, uint32_t oid);
std::vector<Record> ReadAllRecords(uint32_t database);
// Writes (adds or replaces by number) `writes` and removes the numbers in
// `removals` in one transaction. oid 0 makes a new record; returns its oid,
// or 0 when the record does not exist or the store fails.
uint32_t WriteProperties(uint32_t database, uint32_t oid, const std::vector<Property>& writes,
                         const std::vector<uint16_t>& removals = {});
bool DeleteRecord(uint32_t database, uint32_t oid);
bool RecordExists(uint32_t database, uint32_t oid);
// Makes an empty record with the given identifier (an import keeping its
// identifiers). It must lie beyond every identifier handed out so far, since
// identifiers are never reused.
bool InsertRecord(uint32_t database, uint32_t oid);

// The order a scan walks: by the sort property's value (records without it
// last), then by identifier; identifier order alone when sortPropid is 0.
struct SortKey {
  bool absent = true;
  Value value = int64_t{0};
  uint32_t oid = 0;
};
// The first record at (inclusive) or after the key; from the beginning when
// `from` is empty.
std::optional<SortKey> NextRecord(uint32_t database, uint32_t sortPropid, const std::optional<SortKey>& from,
                                  bool inclusive);
// Finds the next record as NextRecord does and reads it, both from one
// state of the store; `key` becomes the record's key, or nullopt at the end.
std::optional<Record> ReadNextRecord(uint32_t database, uint32_t sortPropid, std::optional<SortKey>& key,
                                     bool inclusive);
std::optional<SortKey> KeyOf(uint32_t database, uint32_t sortPropid, uint32_t oid);

}  // namespace pocket::objectstore
