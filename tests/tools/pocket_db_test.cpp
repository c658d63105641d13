/*
 * Tests `pocket db`: importing JSON records into a named database, dumping them back as JSON,
 * listing, deleting, and refusing a malformed file whole. Each import first writes its content to
 * import.json in the device folder. Each dump is parsed, so the checks compare JSON values rather
 * than text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/device_fixture.h"

namespace {

using nlohmann::json;

class PocketDbTest : public pocket::testing::DeviceTest {
 protected:
  // Writes `content` to a file in the device folder and imports it.
  int Import(const std::string& database, const std::string& content, std::string* err = nullptr) {
    // Every call reuses this one file name, so each import overwrites the previous content.
    std::string file = (device() / "import.json").string();
    std::ofstream(file) << content;
    return Pocket("db import '" + database + "' '" + file + "'", nullptr, err);
  }
  json Dump(const std::string& database) {
    std::string out;
    EXPECT_EQ(Pocket("db dump '" + database + "' --json", &out), 0);
    // Parsed without exceptions: output that is not JSON becomes a discarded value, which fails
    // the comparison instead of aborting the test.
    return json::parse(out, nullptr, false);
  }
};

TEST_F(PocketDbTest, ImportCreatesKeepsIdentifiersAndWritesIntoExistingRecords) {
  // The first record names oid 17; the second names none, and the dump below expects it to receive
  // 18.
  ASSERT_EQ(Import("AlmanorAN", R"([
      {"oid": 17, "props": {"0x410F0002": 1, "0x41050040": "2026-12-16 10:00:00", "0x0037001F": "Buy milk",
                            "0x00050041": "AAEC"}},
      {"props": {"0x00040013": 4294967295, "0x00020040": "2024-02-29 23:59:59.999"}}])"),
            0);
  // Naming oid 17 again writes into that record: 0x0037001F is replaced and 0x41050003 is added,
  // while the other properties stay, as the dump expects.
  ASSERT_EQ(Import("AlmanorAN", R"([{"oid": 17, "props": {"0x0037001F": "Buy bread", "0x41050003": -5}}])"), 0);
  // JSON object equality ignores key order, so this checks each record's properties and the order
  // of the records.
  EXPECT_EQ(Dump("AlmanorAN"), json::parse(R"([
      {"oid": 17, "props": {"0x00050041": "AAEC", "0x0037001F": "Buy bread", "0x41050003": -5,
                            "0x410F0002": 1}},
      {"oid": 18, "props": {"0x00020040": "2024-02-29 23:59:59.999", "0x00040013": 4294967295}}])"));

  std::string out;
  ASSERT_EQ(Pocket("db list", &out), 0);
  // Still two records: the second import added none.
  EXPECT_NE(out.find("AlmanorAN  2 records"), std::string::npos) << out;
  ASSERT_EQ(Pocket("db delete AlmanorAN"), 0);
  // Once the database is deleted, dumping it fails with exit 1.
  EXPECT_EQ(Pocket("db dump AlmanorAN"), 1);
}

TEST_F(PocketDbTest, RefusesAMalformedFileWholeNamingTheBadRecord) {
  ASSERT_EQ(Import("Notes", R"([{"oid": 3, "props": {"0x0037001F": "kept"}}])"), 0);
  json before = Dump("Notes");
  struct Case {
    const char* content;
    const char* message;
  };
  // Each message is matched as a substring of stderr; where the text begins with [n], n is the
  // record's index, followed by the path of the offending field.
  const Case cases[] = {
      {R"({"props": {}})", "expected an array of records"},
      {R"([{"props": {"0x0037001F": "ok"}}, {"props": {"0x0037001F": 5}}])", "[1].props.0x0037001F: expected a string"},
      {R"([{"props": {"0x410F0002": 40000}}])", "[0].props.0x410F0002: expected a 16-bit signed number"},
      {R"([{"props": {"0x41050040": "2026-02-30 10:00:00"}}])", "[0].props.0x41050040: expected a time"},
      {R"([{"props": {"0x00050041": "AAE"}}])", "[0].props.0x00050041: expected a base64 string"},
      {R"([{"props": {"0x00050099": 1}}])", "[0].props.0x00050099: unknown value type 153"},
      {R"([{"props": {"name": 1}}])", "[0].props.name: not a property identifier"},
      {R"([{"props": {"0x00050003": 1, "0x00050013": 1}}])", "[0].props.0x00050013: property number given twice"},
      {R"([{"oid": -1, "props": {}}])", "[0].oid: expected a record identifier"},
      {R"([{"oid": 2, "props": {}}])", "[0].oid: no record 2"},
      {R"([{"props": {}, "extra": 1}])", "[0].extra: unknown field"},
      {R"([{"props": {}}, 7])", "[1]: expected an object"},
      {R"([{"props": )", "not JSON"},
      {R"([{"props": {}}, {"props": {"0x00050003": 1e400}}])",
       "[1].props.0x00050003: a number beyond what a double holds: 1e400"},
      {R"([{"oid": 1e400, "props": {}}])", "[0].oid: a number beyond what a double holds: 1e400"},
      {R"([{"props": {"0x00050013": -1e999}}])", "[0].props.0x00050013: a number beyond what a double holds: -1e999"},
  };
  // Every refused import must leave Notes' dump equal to `before`, so a good record that comes
  // before a bad one must not get in either.
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Import("Notes", c.content, &err), 1) << c.content;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Dump("Notes"), before) << c.content;
  }
  // Refused half-way through a new database: the database goes too.
  EXPECT_EQ(Import("Fresh", R"([{"oid": 5, "props": {}}, {"oid": 3, "props": {}}])"), 1);
  // Exit 1 here shows that the refused import left no Fresh database behind.
  EXPECT_EQ(Pocket("db dump Fresh"), 1);
}

}  // namespace
