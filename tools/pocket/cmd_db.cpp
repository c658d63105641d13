// pocket db list | dump NAME [--json] | import NAME FILE.json | delete NAME
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "kernel/input_file.h"
#include "objectstore/objectstore.h"
#include "output.h"
#include "progress.h"
#include "record_json.h"
#include "store/store.h"

namespace pocket::cli {
namespace {

// Looks a database up by name and reports the missing case, so callers only turn an empty result
// into an exit code.
std::optional<objectstore::DatabaseInfo> RequireDatabase(const std::string& name) {
  std::optional<objectstore::DatabaseInfo> info = objectstore::FindDatabase(name);
  if (!info) Error("no database \"" + name + "\"");
  return info;
}

// Property identifiers print as 0x and eight uppercase hex digits, for example 65567 as
// 0x0001001F; the ten characters and the terminator fit the 16-byte buffer.
std::string PropidText(uint32_t propid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", propid);
  return text;
}

// The text form prints one database a line, with a singular or plural record count and each sort
// property; the JSON form adds the oid and each sort order's flags.
void List(bool asJson) {
  std::vector<objectstore::DatabaseInfo> databases = objectstore::ListDatabases();
  if (asJson) {
    return PrintJsonArray(databases, [](const objectstore::DatabaseInfo& info) {
      nlohmann::json sorted = nlohmann::json::array();
      for (const objectstore::SortOrder& order : info.sortOrders)
        sorted.push_back({{"property", PropidText(order.propid)}, {"flags", order.flags}});
      return nlohmann::json{{"name", info.name}, {"oid", info.oid}, {"records", info.records}, {"sorted_by", sorted}};
    });
  }
  for (const objectstore::DatabaseInfo& info : databases) {
    std::cout << info.name << "  " << info.records << (info.records == 1 ? " record" : " records");
    for (const objectstore::SortOrder& order : info.sortOrders) std::cout << "  sorted by " << PropidText(order.propid);
    std::cout << '\n';
  }
}

// With --json each record goes through RecordToJson, the same shape Import reads back through
// RecordsFromJson.
void Dump(const std::string& name, bool asJson) {
  std::optional<objectstore::DatabaseInfo> info = RequireDatabase(name);
  if (!info) return SetExit(kFailed);
  std::vector<objectstore::Record> records = objectstore::ReadAllRecords(info->oid);
  if (asJson) return PrintJsonArray(records, RecordToJson);
  for (const objectstore::Record& record : records) {
    std::cout << record.oid;
    for (const objectstore::Property& property : record.properties) std::cout << "  " << PropertyToText(property);
    std::cout << '\n';
  }
}

// Reads at most input::kImportLimitBytes, from a file or a pipe, then parses the text; every
// failure is reported with the file name before nullopt is returned.
std::optional<nlohmann::json> ReadDocument(const std::string& file) {
  std::string why;
  auto text = input::ReadBounded(file, input::kImportLimitBytes, input::Accept::kFilesAndPipes, why);
  if (!text) {
    Error(file + ": cannot read: " + why);
    return std::nullopt;
  }
  std::optional<nlohmann::json> document = ParseDocument(*text, why);
  if (!document) Error(file + ": " + why + "; nothing imported");
  return document;
}

// All records or none: the import is one transaction, and the database it
// creates goes with it.
void Import(const std::string& name, const std::string& file) {
  // The whole document is read and converted to records before the store is opened, so a bad file
  // never reaches the device.
  std::optional<nlohmann::json> document = ReadDocument(file);
  if (!document) return SetExit(kFailed);
  std::string why;
  auto records = RecordsFromJson(*document, why);
  if (!records) {
    Error(file + ": " + why + "; nothing imported");
    return SetExit(kFailed);
  }
  store::Connection* db = store::Open();
  // Opened before FindDatabase and CreateDatabase, so that a database made here also belongs to
  // the transaction.
  store::Transaction transaction(*db);
  std::optional<objectstore::DatabaseInfo> info = objectstore::FindDatabase(name);
  // An existing database of that name is written into; otherwise one is created, and a zero result
  // from either path counts as failure.
  uint32_t database = info ? info->oid : objectstore::CreateDatabase(name, 0, {});
  if (!transaction.ok() || !database) {
    Error("cannot create the database \"" + name + "\" (names have 1 to 31 characters)");
    return SetExit(kFailed);
  }
  Progress progress("importing into \"" + name + "\"", static_cast<int64_t>(records->size()));
  for (size_t index = 0; index < records->size(); ++index) {
    progress.Update(static_cast<int64_t>(index + 1));
    const ImportedRecord& record = (*records)[index];
    // A record without an oid goes on with 0, which skips the existence check below.
    uint32_t oid = record.oid.value_or(0);
    // A given oid that is not in the database yet is inserted under that number first; a failed
    // insert is reported as an identifier that was handed out before.
    if (oid && !objectstore::RecordExists(database, oid) && !objectstore::InsertRecord(database, oid)) {
      Error(file + ": [" + std::to_string(index) + "].oid: no record " + std::to_string(oid) +
            " and its identifier was handed out before (identifiers are never reused); nothing imported");
      return SetExit(kFailed);
    }
    if (!objectstore::WriteProperties(database, oid, record.properties)) {
      Error(file + ": [" + std::to_string(index) + "]: cannot write the record; nothing imported");
      return SetExit(kFailed);
    }
  }
  // The progress line is cleared before Commit, so the error or the summary that follows starts on
  // a clean line.
  progress.Clear();
  if (!transaction.Commit()) {
    Error("cannot write to the device store; nothing imported");
    return SetExit(kFailed);
  }
  std::cout << "imported " << records->size() << (records->size() == 1 ? " record" : " records") << " into \""
            << name << "\"\n";
}

// Besides RequireDatabase's message, this prints nothing of its own when DeleteDatabase fails;
// only the exit code changes.
void Delete(const std::string& name) {
  std::optional<objectstore::DatabaseInfo> info = RequireDatabase(name);
  if (!info || !objectstore::DeleteDatabase(info->oid)) return SetExit(kFailed);
}

}  // namespace

void AddDbCommands(CLI::App& app) {
  auto* db = app.add_subcommand("db", "Look into and fill the object-store databases");
  db->require_subcommand(1);

  // List and dump share this one flag; require_subcommand(1) lets only one of them run per
  // invocation.
  static bool asJson = false;
  auto* list = db->add_subcommand("list", "Print each database with its record count and sort orders");
  list->add_flag("--json", asJson, "As a JSON array");
  list->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    List(asJson);
  });

  // name is shared by dump, import and delete, and file is read only by import; each callback
  // reads them after parsing.
  static std::string name, file;
  auto* dump = db->add_subcommand("dump", "Print a database's records");
  dump->add_option("name", name, "Database name")->required();
  dump->add_flag("--json", asJson, "As a JSON array of {\"oid\", \"props\"} records (the import form)");
  dump->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    Dump(name, asJson);
  });

  auto* import = db->add_subcommand(
      "import", "Write records from a JSON file (the dump form; \"oid\" optional), creating the database if missing");
  import->add_option("name", name, "Database name")->required();
  import->add_option("file", file, "JSON file")->required();
  import->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    Import(name, file);
  });

  auto* remove = db->add_subcommand("delete", "Delete a database with all its records");
  remove->add_option("name", name, "Database name")->required();
  remove->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    Delete(name);
  });
}

}  // namespace pocket::cli
