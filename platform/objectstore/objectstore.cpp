/*
 * Keeps the object store's databases, records and typed properties in SQL tables of the device
 * store. Every public call gets the connection through Store(), which also ensures the schema, and
 * each failure path sets the platform last error. Writes run inside a store::Transaction and
 * record a journal entry before they commit. Reads join records with their properties into Record
 * values, rebuilding each property id from its stored number and type. Sorted scans move by a
 * SortKey (absent, value, oid), and each step is one query from the previous key, so a caller
 * keeps only the key between calls.
 */
#include "objectstore.h"

#include <windbase.h>

#include <array>
#include <functional>
#include <limits>

#include "kernel/journal.h"
#include "kernel/text.h"
#include "store/store.h"

namespace pocket::objectstore {
namespace {

// Record identifiers come from a counter per database, so a deleted record's
// identifier is never handed out again (a stale reference cannot hit a new
// record). Deleting a database cascades to its records and properties.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS cedb_databases (
  oid INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  type INTEGER NOT NULL,
  next_record INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS cedb_sort_orders (
  db INTEGER NOT NULL REFERENCES cedb_databases(oid) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  propid INTEGER NOT NULL,
  flags INTEGER NOT NULL,
  PRIMARY KEY (db, position)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cedb_records (
  db INTEGER NOT NULL REFERENCES cedb_databases(oid) ON DELETE CASCADE,
  oid INTEGER NOT NULL,
  PRIMARY KEY (db, oid)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cedb_properties (
  db INTEGER NOT NULL,
  oid INTEGER NOT NULL,
  number INTEGER NOT NULL,
  type INTEGER NOT NULL,
  value,
  PRIMARY KEY (db, oid, number),
  FOREIGN KEY (db, oid) REFERENCES cedb_records(db, oid) ON DELETE CASCADE) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS cedb_properties_sort ON cedb_properties (db, number, type, value, oid);
)sql";

// Runs on every call; when the store cannot be opened or its schema ensured, sets ERROR_CANTOPEN
// and returns null, so callers only return their empty result.
store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "objectstore", kSchema)) {
    SetLastError(ERROR_CANTOPEN);
    return nullptr;
  }
  return db;
}

// Picks the alternative by the property's stored type, not by the column's contents: strings and
// blobs keep their form, and every other type (I2, UI2, I4, UI4, FILETIME) reads back as a 64-bit
// integer.
Value ColumnValue(const store::Statement& row, int column, uint16_t type) {
  if (type == CEVT_LPWSTR) return row.Text(column);
  if (type == CEVT_BLOB) return row.Blob(column);
  return row.Int(column);
}

// Value has three alternatives, so the last branch is reached only for the byte vector.
void BindValue(store::Statement& statement, int index, const Value& value) {
  if (auto* number = std::get_if<int64_t>(&value)) statement.Bind(index, *number);
  else if (auto* text = std::get_if<std::string>(&value)) statement.Bind(index, *text);
  else {
    const auto& bytes = std::get<std::vector<uint8_t>>(value);
    statement.BindBlob(index, bytes.data(), bytes.size());
  }
}

// Reads the orders in the position order Create stored, so entry i matches the caller's i-th sort
// order.
std::vector<SortOrder> SortOrdersOf(store::Connection& db, uint32_t database) {
  std::vector<SortOrder> orders;
  auto rows = db.Prepare("SELECT propid, flags FROM cedb_sort_orders WHERE db = ?1 ORDER BY position");
  rows.Bind(1, int64_t{database});
  while (rows.Step())
    orders.push_back({static_cast<uint32_t>(rows.Int(0)), static_cast<uint32_t>(rows.Int(1))});
  return orders;
}

// `where` is spliced into the SQL text and `bind` fills its placeholders. Each row carries its
// record count from a correlated subquery, and results come back ordered by name.
std::vector<DatabaseInfo> QueryDatabases(std::string_view where, const std::function<void(store::Statement&)>& bind) {
  std::vector<DatabaseInfo> found;
  store::Connection* db = Store();
  if (!db) return found;
  auto rows = db->Prepare(std::string("SELECT d.oid, d.name, d.type, (SELECT COUNT(*) FROM cedb_records r WHERE r.db = "
                                      "d.oid) FROM cedb_databases d ") +
                          std::string(where) + " ORDER BY d.name");
  bind(rows);
  while (rows.Step())
    found.push_back({static_cast<uint32_t>(rows.Int(0)), rows.Text(1), static_cast<uint32_t>(rows.Int(2)), {},
                     rows.Int(3)});
  // Sort orders are read after the listing loop has finished, with one extra query per database.
  for (DatabaseInfo& info : found) info.sortOrders = SortOrdersOf(*db, info.oid);
  return found;
}

// Takes the vector by value so the first element can be moved out; an empty result becomes
// ERROR_FILE_NOT_FOUND.
std::optional<DatabaseInfo> First(std::vector<DatabaseInfo> found) {
  if (found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  return std::move(found.front());
}

bool Exists(store::Connection& db, uint32_t database, uint32_t oid) {
  auto row = db.Prepare("SELECT 1 FROM cedb_records WHERE db = ?1 AND oid = ?2");
  row.Bind(1, int64_t{database}).Bind(2, int64_t{oid});
  return row.Step();
}

// A walk's statement in its two forms, built once: past a key ([0], ">")
// and from it ([1], ">=").
std::array<std::string, 2> Comparing(const std::string& head, const std::string& tail) {
  return {head + " >" + tail, head + " >=" + tail};
}

// Expects the columns (oid, absent flag, value). An absent key's value is forced to integer 0, so
// keys without the property differ only by oid.
std::optional<SortKey> KeyFromRow(const store::Statement& row, uint16_t sortType) {
  SortKey key;
  key.oid = static_cast<uint32_t>(row.Int(0));
  key.absent = row.Int(1) != 0;
  key.value = key.absent ? Value(int64_t{0}) : ColumnValue(row, 2, sortType);
  return key;
}

// First-start defaults are the device as it comes, not a side effect, so
// they are not journalled.
uint32_t Create(std::string_view name, uint32_t type, const std::vector<SortOrder>& sortOrders, bool journalled) {
  // The length is counted in UTF-16 units after conversion. A name must be 1 to
  // CEDB_MAXDBASENAMELEN - 1 units long, so "abc" (3 units) passes and an empty name is rejected.
  size_t length = text::FromUtf8(name).size();
  if (length == 0 || length >= CEDB_MAXDBASENAMELEN || sortOrders.size() > CEDB_MAXSORTORDER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  store::Connection* db = Store();
  if (!db) return 0;
  store::Transaction transaction(*db);
  // The name column is COLLATE NOCASE, so this check also finds "tasks database" when "Tasks
  // Database" exists. Returning here leaves the transaction uncommitted.
  auto exists = db->Prepare("SELECT 1 FROM cedb_databases WHERE name = ?1");
  exists.Bind(1, name);
  if (exists.Step()) {
    SetLastError(ERROR_DUP_NAME);
    return 0;
  }
  auto insert = db->Prepare("INSERT INTO cedb_databases (name, type) VALUES (?1, ?2)");
  // A transaction that failed to begin is reported as a write fault, the same as a failed insert.
  if (!transaction.ok() || !insert.Bind(1, name).Bind(2, int64_t{type}).Run()) {
    SetLastError(ERROR_WRITE_FAULT);
    return 0;
  }
  // oid is the table's INTEGER PRIMARY KEY, so the last insert id is the new database's
  // identifier.
  auto oid = static_cast<uint32_t>(db->LastInsertId());
  auto order = db->Prepare("INSERT INTO cedb_sort_orders (db, position, propid, flags) VALUES (?1, ?2, ?3, ?4)");
  // Positions start at 0. The prepared insert is reset before each rebind.
  for (size_t position = 0; position < sortOrders.size(); ++position) {
    order.Reset();
    order.Bind(1, int64_t{oid})
        .Bind(2, static_cast<int64_t>(position))
        .Bind(3, int64_t{sortOrders[position].propid})
        .Bind(4, int64_t{sortOrders[position].flags});
    if (!order.Run()) {
      SetLastError(ERROR_WRITE_FAULT);
      return 0;
    }
  }
  // The journal entry is written before the commit, and only when the database was created through
  // CreateDatabase.
  if (journalled) journal::Record("db.create", {{"database", std::string(name)}});
  if (!transaction.Commit()) {
    SetLastError(ERROR_WRITE_FAULT);
    return 0;
  }
  return oid;
}

// The properties of a record known to exist, by number.
Record PropertiesOf(store::Connection& db, uint32_t database, uint32_t oid) {
  Record record{oid, {}};
  auto rows = db.Prepare("SELECT number, type, value FROM cedb_properties WHERE db = ?1 AND oid = ?2 ORDER BY number");
  rows.Bind(1, int64_t{database}).Bind(2, int64_t{oid});
  while (rows.Step()) {
    auto type = static_cast<uint16_t>(rows.Int(1));
    record.properties.push_back({static_cast<uint32_t>(rows.Int(0) << 16 | type), ColumnValue(rows, 2, type)});
  }
  return record;
}

}  // namespace

// Exactly seven types are accepted, and any other type is refused.
bool IsKnownType(uint16_t type) {
  switch (type) {
    case CEVT_I2:
    case CEVT_UI2:
    case CEVT_I4:
    case CEVT_UI4:
    case CEVT_LPWSTR:
    case CEVT_FILETIME:
    case CEVT_BLOB:
      return true;
    default:
      return false;
  }
}

// Integer types must lie within their C type's range, so UI2 accepts 65535 but not 65536, and I2
// accepts -32768. FILETIME accepts any non-negative tick count. Unknown types never fit.
bool Fits(uint16_t type, const Value& value) {
  if (type == CEVT_LPWSTR) return std::holds_alternative<std::string>(value);
  if (type == CEVT_BLOB) return std::holds_alternative<std::vector<uint8_t>>(value);
  const auto* number = std::get_if<int64_t>(&value);
  if (!number) return false;
  switch (type) {
    case CEVT_I2:
      return *number >= std::numeric_limits<int16_t>::min() && *number <= std::numeric_limits<int16_t>::max();
    case CEVT_UI2:
      return *number >= 0 && *number <= std::numeric_limits<uint16_t>::max();
    case CEVT_I4:
      return *number >= std::numeric_limits<int32_t>::min() && *number <= std::numeric_limits<int32_t>::max();
    case CEVT_UI4:
      return *number >= 0 && *number <= std::numeric_limits<uint32_t>::max();
    case CEVT_FILETIME:
      return *number >= 0;
    default:
      return false;
  }
}

// An empty filter with a binder that does nothing lists every database by name.
std::vector<DatabaseInfo> ListDatabases() {
  return QueryDatabases("", [](store::Statement&) {});
}

std::optional<DatabaseInfo> FindDatabase(std::string_view name) {
  // Matches without regard to case, through the column's NOCASE collation.
  return First(QueryDatabases("WHERE d.name = ?1", [&](store::Statement& s) { s.Bind(1, name); }));
}

std::optional<DatabaseInfo> FindDatabase(uint32_t oid) {
  return First(QueryDatabases("WHERE d.oid = ?1", [&](store::Statement& s) { s.Bind(1, int64_t{oid}); }));
}

uint32_t CreateDatabase(std::string_view name, uint32_t type, const std::vector<SortOrder>& sortOrders) {
  return Create(name, type, sortOrders, true);
}

// The database is looked up first to report a missing one (ERROR_FILE_NOT_FOUND) and to keep its
// name for the journal, because the row is gone after the delete.
bool DeleteDatabase(uint32_t oid) {
  std::optional<DatabaseInfo> info = FindDatabase(oid);
  store::Connection* db = Store();
  if (!info || !db) return false;
  store::Transaction transaction(*db);
  auto remove = db->Prepare("DELETE FROM cedb_databases WHERE oid = ?1");
  if (!transaction.ok() || !remove.Bind(1, int64_t{oid}).Run()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  journal::Record("db.drop", {{"database", info->name}});
  if (!transaction.Commit()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  return true;
}

bool CreateSystemDatabases() {
  // The Tasks application walks its tasks by completion flag.
  constexpr uint32_t kTaskCompleted = 0x410F0002;
  // An existing database is left as it is, sort orders included; only a missing one is created,
  // without a journal entry.
  return FindDatabase("Tasks Database") || Create("Tasks Database", 0, {{kTaskCompleted, 0}}, false) != 0;
}

// Returns an empty optional and sets ERROR_NOT_FOUND only when no row comes back, that is, when
// the record does not exist.
std::optional<Record> ReadRecord(uint32_t database, uint32_t oid) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  // One statement, so the record is read from one snapshot even while
  // another process writes it.
  auto rows = db->Prepare(
      "SELECT r.oid, p.number, p.type, p.value FROM cedb_records r LEFT JOIN cedb_properties p ON p.db = r.db AND "
      "p.oid = r.oid WHERE r.db = ?1 AND r.oid = ?2 ORDER BY p.number");
  rows.Bind(1, int64_t{database}).Bind(2, int64_t{oid});
  std::optional<Record> record;
  while (rows.Step()) {
    if (!record) record = Record{oid, {}};
    // The LEFT JOIN gives a record without properties one row with null property columns. That row
    // creates the record but adds no property.
    if (rows.IsNull(1)) continue;
    auto type = static_cast<uint16_t>(rows.Int(2));
    record->properties.push_back({static_cast<uint32_t>(rows.Int(1) << 16 | type), ColumnValue(rows, 3, type)});
  }
  if (!record) SetLastError(ERROR_NOT_FOUND);
  return record;
}

// Ordering by oid keeps one record's rows together, so a new Record starts whenever the oid
// changes. An unknown database yields an empty vector without setting a last error.
std::vector<Record> ReadAllRecords(uint32_t database) {
  std::vector<Record> records;
  store::Connection* db = Store();
  if (!db) return records;
  auto rows = db->Prepare(
      "SELECT r.oid, p.number, p.type, p.value FROM cedb_records r LEFT JOIN cedb_properties p ON p.db = r.db AND "
      "p.oid = r.oid WHERE r.db = ?1 ORDER BY r.oid, p.number");
  rows.Bind(1, int64_t{database});
  while (rows.Step()) {
    auto oid = static_cast<uint32_t>(rows.Int(0));
    if (records.empty() || records.back().oid != oid) records.push_back({oid, {}});
    if (rows.IsNull(1)) continue;
    auto type = static_cast<uint16_t>(rows.Int(2));
    records.back().properties.push_back(
        {static_cast<uint32_t>(rows.Int(1) << 16 | type), ColumnValue(rows, 3, type)});
  }
  return records;
}

uint32_t WriteProperties(uint32_t database, uint32_t oid, const std::vector<Property>& writes,
                         const std::vector<uint16_t>& removals) {
  // All values are checked before the store is opened, so rejected input writes nothing.
  for (const Property& property : writes) {
    if (!IsKnownType(TypeOf(property.id)) || !Fits(TypeOf(property.id), property.value)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  store::Connection* db = Store();
  if (!db) return 0;
  store::Transaction transaction(*db);
  // One query both proves the database exists (a row only then) and tells whether the record
  // exists (column 1). Its name column is kept for the journal entry.
  auto name = db->Prepare(
      "SELECT name, EXISTS (SELECT 1 FROM cedb_records WHERE db = ?1 AND oid = ?2) FROM cedb_databases WHERE oid = ?1");
  if (!transaction.ok() || !name.Bind(1, int64_t{database}).Bind(2, int64_t{oid}).Step()) {
    // No row while the transaction is fine means the database does not exist.
    SetLastError(transaction.ok() ? ERROR_INVALID_PARAMETER : ERROR_WRITE_FAULT);
    return 0;
  }
  if (oid == 0) {
    // RETURNING gives the value from before the increment: with next_record 5 the counter becomes
    // 6 and the new record gets 5.
    auto next = db->Prepare("UPDATE cedb_databases SET next_record = next_record + 1 WHERE oid = ?1 RETURNING "
                            "next_record - 1");
    if (!next.Bind(1, int64_t{database}).Step()) {
      SetLastError(ERROR_WRITE_FAULT);
      return 0;
    }
    oid = static_cast<uint32_t>(next.Int(0));
    next.Reset();
    auto insert = db->Prepare("INSERT INTO cedb_records (db, oid) VALUES (?1, ?2)");
    if (!insert.Bind(1, int64_t{database}).Bind(2, int64_t{oid}).Run()) {
      SetLastError(ERROR_WRITE_FAULT);
      return 0;
    }
  } else if (name.Int(1) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A property is one per number: writing it with another type replaces it.
  auto upsert = db->Prepare(
      "INSERT INTO cedb_properties (db, oid, number, type, value) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (db, oid, "
      "number) DO UPDATE SET type = excluded.type, value = excluded.value");
  // Writes run before removals, so a number listed in both ends up removed.
  for (const Property& property : writes) {
    upsert.Reset();
    upsert.Bind(1, int64_t{database})
        .Bind(2, int64_t{oid})
        .Bind(3, int64_t{NumberOf(property.id)})
        .Bind(4, int64_t{TypeOf(property.id)});
    BindValue(upsert, 5, property.value);
    if (!upsert.Run()) {
      SetLastError(ERROR_WRITE_FAULT);
      return 0;
    }
  }
  auto remove = db->Prepare("DELETE FROM cedb_properties WHERE db = ?1 AND oid = ?2 AND number = ?3");
  for (uint16_t number : removals) {
    remove.Reset();
    if (!remove.Bind(1, int64_t{database}).Bind(2, int64_t{oid}).Bind(3, int64_t{number}).Run()) {
      SetLastError(ERROR_WRITE_FAULT);
      return 0;
    }
  }
  // name.Text(0) still reads from the stepped row, so the journal entry must be written before the
  // statement is reset.
  journal::Record("db.write", journal::Fields().Text("database", name.Text(0)).Number("oid", oid));
  name.Reset();
  if (!transaction.Commit()) {
    SetLastError(ERROR_WRITE_FAULT);
    return 0;
  }
  return oid;
}

bool DeleteRecord(uint32_t database, uint32_t oid) {
  store::Connection* db = Store();
  if (!db) return false;
  store::Transaction transaction(*db);
  // The database name is read first, which separates a missing database (ERROR_INVALID_PARAMETER)
  // from a missing record (ERROR_NOT_FOUND through Changes()). The name is copied before the reset
  // for the journal.
  auto name = db->Prepare("SELECT name FROM cedb_databases WHERE oid = ?1");
  if (!transaction.ok() || !name.Bind(1, int64_t{database}).Step()) {
    SetLastError(transaction.ok() ? ERROR_INVALID_PARAMETER : ERROR_WRITE_FAULT);
    return false;
  }
  std::string databaseName = name.Text(0);
  name.Reset();
  auto remove = db->Prepare("DELETE FROM cedb_records WHERE db = ?1 AND oid = ?2");
  if (!remove.Bind(1, int64_t{database}).Bind(2, int64_t{oid}).Run()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  if (db->Changes() == 0) {
    SetLastError(ERROR_NOT_FOUND);
    return false;
  }
  journal::Record("db.delete", {{"database", databaseName}, {"oid", oid}});
  if (!transaction.Commit()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  return true;
}

// Returns false both when the store fails and when the record is missing; a missing record sets no
// last error.
bool RecordExists(uint32_t database, uint32_t oid) {
  store::Connection* db = Store();
  return db && Exists(*db, database, oid);
}

bool InsertRecord(uint32_t database, uint32_t oid) {
  store::Connection* db = Store();
  if (!db) return false;
  store::Transaction transaction(*db);
  auto next = db->Prepare("SELECT next_record FROM cedb_databases WHERE oid = ?1");
  // oid must be nonzero and at least next_record. A missing database or a lower oid gives
  // ERROR_INVALID_PARAMETER.
  if (!transaction.ok() || !next.Bind(1, int64_t{database}).Step() || oid == 0 || oid < next.Int(0)) {
    SetLastError(transaction.ok() ? ERROR_INVALID_PARAMETER : ERROR_WRITE_FAULT);
    return false;
  }
  next.Reset();
  auto advance = db->Prepare("UPDATE cedb_databases SET next_record = ?2 WHERE oid = ?1");
  auto insert = db->Prepare("INSERT INTO cedb_records (db, oid) VALUES (?1, ?2)");
  // The counter moves to oid + 1. With next_record 5, inserting 9 sets it to 10, and 5 through 8
  // are never handed out afterwards.
  if (!advance.Bind(1, int64_t{database}).Bind(2, int64_t{oid} + 1).Run() ||
      !insert.Bind(1, int64_t{database}).Bind(2, int64_t{oid}).Run() || !transaction.Commit()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  return true;
}

std::optional<SortKey> NextRecord(uint32_t database, uint32_t sortPropid, const std::optional<SortKey>& from,
                                  bool inclusive) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  const int comparison = inclusive ? 1 : 0;
  // Identifier order alone. With no `from`, 0 is bound, and every oid from the counter starts at
  // 1. The columns "1, 0" make an absent key, and ColumnValue reads type 0 as an integer.
  if (sortPropid == 0) {
    static const auto kByIdentifier =
        Comparing("SELECT oid, 1, 0 FROM cedb_records WHERE db = ?1 AND oid", " ?2 ORDER BY oid LIMIT 1");
    auto row = db->Prepare(kByIdentifier[comparison]);
    row.Bind(1, int64_t{database}).Bind(2, from ? int64_t{from->oid} : int64_t{0});
    return row.Step() ? KeyFromRow(row, 0) : std::nullopt;
  }
  // Keyset walk: (absent, value, oid) orders every record exactly once, and a
  // record deleted under the cursor is simply stepped over. Records with the
  // property come first, in (value, oid) order along the sort index; then
  // those without it, in identifier order. Each step is one index seek, so a
  // walk over the whole database stays linear.
  const bool afterPresent = from && from->absent;
  if (!afterPresent) {
    static const std::string kPresent =
        "SELECT oid, 0, value FROM cedb_properties WHERE db = ?1 AND number = ?2 AND type = ?3 AND value IS NOT NULL";
    // The row-value comparison (value, oid) follows the index order (db, number, type, value,
    // oid). Fixing number and type keeps every compared value of one kind.
    static const auto kPresentFrom = Comparing(kPresent + " AND (value, oid)", " (?4, ?5) ORDER BY value, oid LIMIT 1");
    static const std::string kPresentFirst = kPresent + " ORDER BY value, oid LIMIT 1";
    auto row = db->Prepare(from ? kPresentFrom[comparison] : kPresentFirst);
    row.Bind(1, int64_t{database}).Bind(2, int64_t{NumberOf(sortPropid)}).Bind(3, int64_t{TypeOf(sortPropid)});
    if (from) {
      BindValue(row, 4, from->value);
      row.Bind(5, int64_t{from->oid});
    }
    // No present record is left past the key, so the walk falls through to the records without the
    // property.
    if (row.Step()) return KeyFromRow(row, TypeOf(sortPropid));
  }
  // Finding records without the property looks at every record; when each
  // record has it (the usual case), the two counts tell so without that.
  if (!afterPresent) {
    // The counts can match only with one row per record, which the (db, oid, number) primary key
    // ensures.
    auto allSorted = db->Prepare(
        "SELECT (SELECT COUNT(*) FROM cedb_records WHERE db = ?1) = (SELECT COUNT(*) FROM cedb_properties WHERE db = "
        "?1 AND number = ?2 AND type = ?3 AND value IS NOT NULL)");
    allSorted.Bind(1, int64_t{database}).Bind(2, int64_t{NumberOf(sortPropid)}).Bind(3, int64_t{TypeOf(sortPropid)});
    if (allSorted.Step() && allSorted.Int(0) != 0) return std::nullopt;
  }
  static const auto kAbsent = Comparing(
      "SELECT r.oid, 1, 0 FROM cedb_records r WHERE r.db = ?1 AND r.oid",
      " ?4 AND NOT EXISTS (SELECT 1 FROM cedb_properties p WHERE p.db = r.db AND p.oid = r.oid AND p.number = ?2 AND "
      "p.type = ?3 AND p.value IS NOT NULL) ORDER BY r.oid LIMIT 1");
  // Arriving from the present phase (or with no key), ">=" with 0 starts at the first absent
  // record. After an absent key, the caller's inclusive choice applies.
  auto row = db->Prepare(kAbsent[afterPresent ? comparison : 1]);
  row.Bind(1, int64_t{database}).Bind(2, int64_t{NumberOf(sortPropid)}).Bind(3, int64_t{TypeOf(sortPropid)});
  row.Bind(4, afterPresent ? int64_t{from->oid} : int64_t{0});
  return row.Step() ? KeyFromRow(row, TypeOf(sortPropid)) : std::nullopt;
}

std::optional<Record> ReadNextRecord(uint32_t database, uint32_t sortPropid, std::optional<SortKey>& key,
                                     bool inclusive) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  // The read view covers both the key lookup and the property read. The caller's key is replaced
  // before the read, so at the end it is cleared.
  store::ReadView view(*db);
  key = NextRecord(database, sortPropid, key, inclusive);
  if (!key) return std::nullopt;
  return PropertiesOf(*db, database, key->oid);
}

// A missing record gives nullopt without setting a last error. COALESCE gives an absent key the
// integer 0 that NextRecord uses.
std::optional<SortKey> KeyOf(uint32_t database, uint32_t sortPropid, uint32_t oid) {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  auto row = db->Prepare(
      "SELECT r.oid, p.value IS NULL, COALESCE(p.value, 0) FROM cedb_records r LEFT JOIN cedb_properties p ON p.db = "
      "r.db AND p.oid = r.oid AND p.number = ?2 AND p.type = ?3 WHERE r.db = ?1 AND r.oid = ?4");
  // With sortPropid 0 the number -1 is bound, and NumberOf never yields -1. Every record therefore
  // comes back absent, matching the identifier-order keys from NextRecord.
  row.Bind(1, int64_t{database})
      .Bind(2, sortPropid ? int64_t{NumberOf(sortPropid)} : int64_t{-1})
      .Bind(3, int64_t{TypeOf(sortPropid)})
      .Bind(4, int64_t{oid});
  return row.Step() ? KeyFromRow(row, TypeOf(sortPropid)) : std::nullopt;
}

}  // namespace pocket::objectstore
