/*
 * Tests the object-store database API (CeCreateDatabase, CeOpenDatabase, record reads, writes,
 * seeks and deletes) against its documented behaviour. A fixture wraps the calls: Create makes a
 * database and opens it, Open keeps every handle for TearDown, and Read uses one reallocating
 * buffer whose values are read through Value until the next Read. Property identifiers follow the
 * windbase layout, with the type in the low 16 bits and the property number in the high 16 bits.
 * Scan and the deletion test rely on CEDB_AUTOINCREMENT so that each read advances the current
 * record. Later tests cover cross-handle and cross-process deletes, journalling, and concurrent
 * writers in forked processes.
 */
#include <windbase.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kernel/journal.h"
#include "objectstore/objectstore.h"
#include "store/store.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace {

using pocket::testing::DeviceTest;

// Each identifier's low word is its CEVT_ type code and its high word is the property number;
// kMissing is only ever asked for, never written.
constexpr CEPROPID kFlag = 0x410F0002;      // I2, the sort property
constexpr CEPROPID kHandle = 0x00020003;    // I4
constexpr CEPROPID kCount = 0x00070013;     // UI4
constexpr CEPROPID kWhen = 0x41050040;      // FILETIME
constexpr CEPROPID kSubject = 0x0037001F;   // LPWSTR
constexpr CEPROPID kInk = 0x00050041;       // BLOB
constexpr CEPROPID kMissing = 0x45030002;   // never written

// Zero-initialises the whole value, so wFlags is 0 and the unused union bytes are cleared.
CEPROPVAL Prop(CEPROPID id) {
  CEPROPVAL value{};
  value.propid = id;
  return value;
}
CEPROPVAL I2(CEPROPID id, short v) {
  CEPROPVAL p = Prop(id);
  p.val.iVal = v;
  return p;
}
CEPROPVAL I4(CEPROPID id, LONG v) {
  CEPROPVAL p = Prop(id);
  p.val.lVal = v;
  return p;
}
CEPROPVAL Str(CEPROPID id, const wchar_t* v) {
  CEPROPVAL p = Prop(id);
  p.val.lpwstr = const_cast<LPWSTR>(v);
  return p;
}

class ObjectStoreTest : public DeviceTest {
 protected:
  // Sort specs are passed as the database's declared orders; sortBy selects which of them, if any,
  // the opened handle scans in.
  HANDLE Create(const wchar_t* name, std::vector<SORTORDERSPEC> sorts, CEPROPID sortBy = 0, DWORD flags = 0) {
    CEOID oid = CeCreateDatabase(const_cast<LPWSTR>(name), 0, static_cast<WORD>(sorts.size()), sorts.data());
    EXPECT_NE(oid, 0u);
    return Open(name, sortBy, flags);
  }
  // Every opened handle is remembered so TearDown can close it, including handles from repeated
  // Open calls within one test.
  HANDLE Open(const wchar_t* name, CEPROPID sortBy = 0, DWORD flags = 0) {
    CEOID oid = 0;
    HANDLE db = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), sortBy, flags, nullptr);
    EXPECT_NE(db, INVALID_HANDLE_VALUE);
    handles_.push_back(db);
    return db;
  }
  CEOID Write(HANDLE db, std::vector<CEPROPVAL> values, CEOID oid = 0) {
    // An oid of 0 asks for a new record; a nonzero oid updates that record's listed properties.
    return CeWriteRecordProps(db, oid, static_cast<WORD>(values.size()), values.data());
  }
  // Reads the current record; the values stay valid until the next Read.
  CEOID Read(HANDLE db, std::vector<CEPROPID> ids, WORD* count = nullptr) {
    WORD asked = static_cast<WORD>(ids.size());
    // CEDB_ALLOWREALLOC lets the call grow buffer_ and update size_, so one buffer serves all
    // reads; an empty id list passes null to ask for every property, and asked then returns how
    // many came back.
    CEOID oid = CeReadRecordProps(db, CEDB_ALLOWREALLOC, &asked, ids.empty() ? nullptr : ids.data(), &buffer_, &size_);
    if (count) *count = asked;
    return oid;
  }
  // buffer_ begins with an array of CEPROPVAL, one per returned property, in the order the read
  // produced them.
  const CEPROPVAL& Value(int index) const { return reinterpret_cast<const CEPROPVAL*>(buffer_)[index]; }
  // Identifiers in scan order, reading until the read fails.
  std::vector<CEOID> Scan(HANDLE db) {
    std::vector<CEOID> order;
    CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr);
    // The 100-record cap stops the loop if a handle opened without CEDB_AUTOINCREMENT keeps
    // returning the same record.
    for (CEOID oid; (oid = Read(db, {kFlag})) != 0 && order.size() < 100;) order.push_back(oid);
    // A scan ends by failing with ERROR_NO_MORE_ITEMS; any other error means it stopped for
    // another reason.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    return order;
  }

  // Handles are closed and the read buffer freed before the base fixture tears the device down.
  void TearDown() override {
    for (HANDLE db : handles_) CloseHandle(db);
    if (buffer_) LocalFree(buffer_);
    DeviceTest::TearDown();
  }

  LPBYTE buffer_ = nullptr;
  DWORD size_ = 0;
  std::vector<HANDLE> handles_;
};

TEST_F(ObjectStoreTest, ReadsListedPropertiesInOrderAndFlagsAbsentOnes) {
  HANDLE db = Create(L"Notes", {});
  BYTE ink[] = {0, 1, 2};
  CEPROPVAL blob = Prop(kInk);
  blob.val.blob = {sizeof ink, ink};
  CEPROPVAL when = Prop(kWhen);
  when.val.filetime = {0x89ABCDEF, 0x01DC1234};
  CEPROPVAL count = Prop(kCount);
  count.val.ulVal = 0xFFFFFFF0;
  // Covers every property type the store supports, with a negative I2 and I4, an unsigned value
  // above the signed range, and a non-ASCII string.
  CEOID oid = Write(db, {I2(kFlag, -3), I4(kHandle, -70000), count, when, Str(kSubject, L"Buy milk ✓"), blob});
  ASSERT_NE(oid, 0u);

  ASSERT_EQ(CeSeekDatabase(db, CEDB_SEEK_CEOID, oid, nullptr), oid);
  // kMissing sits in the middle of the list, so the test also proves later properties keep their
  // requested positions.
  ASSERT_EQ(Read(db, {kSubject, kMissing, kFlag, kHandle, kCount, kWhen, kInk}), oid);
  struct Expect {
    CEPROPID id;
    bool present;
  };
  const Expect expected[] = {{kSubject, true}, {kMissing, false}, {kFlag, true}, {kHandle, true},
                             {kCount, true},   {kWhen, true},     {kInk, true}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Value(i).propid, expected[i].id) << i;
    // An absent property still takes its slot, marked only by CEDB_PROPNOTFOUND in wFlags.
    EXPECT_EQ(Value(i).wFlags, expected[i].present ? 0 : CEDB_PROPNOTFOUND) << i;
  }
  EXPECT_STREQ(Value(0).val.lpwstr, L"Buy milk ✓");
  EXPECT_EQ(Value(2).val.iVal, -3);
  EXPECT_EQ(Value(3).val.lVal, -70000);
  EXPECT_EQ(Value(4).val.ulVal, 0xFFFFFFF0u);
  EXPECT_EQ(Value(5).val.filetime.dwHighDateTime, 0x01DC1234u);
  EXPECT_EQ(Value(5).val.filetime.dwLowDateTime, 0x89ABCDEFu);
  ASSERT_EQ(Value(6).val.blob.dwCount, 3u);
  EXPECT_EQ(std::vector<BYTE>(Value(6).val.blob.lpb, Value(6).val.blob.lpb + 3), std::vector<BYTE>({0, 1, 2}));

  // No list: every property, by number.
  WORD all = 0;
  ASSERT_EQ(Read(db, {}, &all), oid);
  ASSERT_EQ(all, 6);
  // Ascending identifiers: kHandle (0x00020003) is the smallest of the six and kFlag (0x410F0002)
  // the largest.
  EXPECT_EQ(Value(0).propid, kHandle);
  EXPECT_EQ(Value(5).propid, kFlag);
}

TEST_F(ObjectStoreTest, WritingANumberWithAnotherTypeReplacesTheProperty) {
  HANDLE db = Create(L"Notes", {});
  // All three identifiers share property number 4 and differ only in their type word.
  CEOID oid = Write(db, {I4(0x00040003, 7)});
  CEPROPVAL unsignedValue = Prop(0x00040013);
  unsignedValue.val.ulVal = 9;
  ASSERT_EQ(Write(db, {unsignedValue}, oid), oid);
  ASSERT_EQ(Write(db, {Str(0x0004001F, L"text")}, oid), oid);

  CeSeekDatabase(db, CEDB_SEEK_CEOID, oid, nullptr);
  WORD all = 0;
  ASSERT_EQ(Read(db, {}, &all), oid);
  // Each write with a new type replaced the property instead of adding a second one, so only the
  // string remains.
  ASSERT_EQ(all, 1);
  EXPECT_EQ(Value(0).propid, 0x0004001Fu);
  EXPECT_STREQ(Value(0).val.lpwstr, L"text");
  // Asked under its old type, the property comes back with its own.
  ASSERT_EQ(Read(db, {0x00040003}), oid);
  EXPECT_EQ(Value(0).propid, 0x0004001Fu);
}

TEST_F(ObjectStoreTest, SeeksToTheBeginningAndToRecordIdentifiers) {
  HANDLE db = Create(L"Notes", {});
  CEOID first = Write(db, {I2(kFlag, 1)});
  CEOID second = Write(db, {I2(kFlag, 2)});
  CEOID third = Write(db, {I2(kFlag, 3)});
  ASSERT_TRUE(CeDeleteRecord(db, second));

  struct Case {
    DWORD type;
    DWORD value;
    CEOID found;
  };
  // A BEGINNING seek with value n skips n live records, so after the delete value 1 lands on third
  // and value 2 runs past the end; seeking to a deleted or unknown oid returns 0.
  const Case cases[] = {
      {CEDB_SEEK_BEGINNING, 0, first}, {CEDB_SEEK_BEGINNING, 1, third}, {CEDB_SEEK_BEGINNING, 2, 0},
      {CEDB_SEEK_CEOID, third, third}, {CEDB_SEEK_CEOID, second, 0},    {CEDB_SEEK_CEOID, 999, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CeSeekDatabase(db, c.type, c.value, nullptr), c.found) << c.type << " " << c.value;
    // Opened with flags 0, the read does not advance, so it returns the record the seek chose.
    if (c.found) {
      EXPECT_EQ(Read(db, {kFlag}), c.found);
    }
  }
}

TEST_F(ObjectStoreTest, ScansInSortOrderOnlyWhenTheDatabaseKeepsThatOrder) {
  HANDLE db = Create(L"Tasks", {{kFlag, 0}}, kFlag, CEDB_AUTOINCREMENT);
  CEOID a = Write(db, {I2(kFlag, 5)});
  CEOID b = Write(db, {I4(kHandle, 1)});  // no sort value: last
  CEOID c = Write(db, {I2(kFlag, -1)});
  CEOID d = Write(db, {I2(kFlag, 5)});
  // Ascending by kFlag, ties (a and d, both 5) in write order, and b, which lacks the property,
  // last.
  EXPECT_EQ(Scan(db), std::vector<CEOID>({c, a, d, b}));

  struct Case {
    CEPROPID sortBy;
    std::vector<CEOID> order;
  };
  // Only a sort order declared at creation reorders a scan; 0, an undeclared property, or an
  // arbitrary identifier all fall back to write order.
  const Case cases[] = {
      {kFlag, {c, a, d, b}},
      {0, {a, b, c, d}},
      {kHandle, {a, b, c, d}},  // not an order the database keeps
      {3, {a, b, c, d}},
  };
  for (const Case& scan : cases) EXPECT_EQ(Scan(Open(L"Tasks", scan.sortBy, CEDB_AUTOINCREMENT)), scan.order);

  // Without autoincrement a read stays on its record.
  HANDLE still = Open(L"Tasks", kFlag, 0);
  ASSERT_EQ(CeSeekDatabase(still, CEDB_SEEK_BEGINNING, 0, nullptr), c);
  EXPECT_EQ(Read(still, {kFlag}), c);
  EXPECT_EQ(Read(still, {kFlag}), c);
}

// Whoever deletes it, the record just read or the next one, a scan goes on
// with the record after: none is read twice, none is lost.
TEST_F(ObjectStoreTest, AScanStepsOverRecordsDeletedUnderIt) {
  enum class Deleter { kScanner, kOtherHandle, kOtherProcess };
  struct Case {
    const char* what;
    Deleter deleter;
    int deleted;                 // index of the record deleted after reading the first
    std::vector<int> remaining;  // indexes read after it
  } const cases[] = {
      {"the next record, by another handle", Deleter::kOtherHandle, 1, {2, 3}},
      {"the current record, by the scanning handle", Deleter::kScanner, 0, {1, 2, 3}},
      {"the current record, by another handle", Deleter::kOtherHandle, 0, {1, 2, 3}},
      {"the current record, by another process", Deleter::kOtherProcess, 0, {1, 2, 3}},
      {"the next record, by another process", Deleter::kOtherProcess, 1, {2, 3}},
      {"the last record, by another process", Deleter::kOtherProcess, 3, {1, 2}},
  };
  int round = 0;
  for (const Case& c : cases) {
    // Each case gets its own database so deletions in one case cannot affect another.
    const std::wstring name = L"Tasks" + std::to_wstring(++round);
    HANDLE db = Create(name.c_str(), {{kFlag, 0}}, kFlag, CEDB_AUTOINCREMENT);
    // A second handle on the same database, used by the kOtherHandle cases.
    HANDLE other = Open(name.c_str());
    std::vector<CEOID> oids;
    for (short v = 1; v <= 4; ++v) oids.push_back(Write(db, {I2(kFlag, v)}));
    CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr);
    ASSERT_EQ(Read(db, {kFlag}), oids[0]) << c.what;
    const CEOID doomed = oids[c.deleted];
    switch (c.deleter) {
      case Deleter::kScanner:
        ASSERT_TRUE(CeDeleteRecord(db, doomed)) << c.what;
        break;
      case Deleter::kOtherHandle:
        ASSERT_TRUE(CeDeleteRecord(other, doomed)) << c.what;
        break;
      case Deleter::kOtherProcess: {
        // The child opens its own handle and reports success through its exit status; WaitChild
        // returning 0 means the delete happened before the scan resumes.
        pid_t child = pocket::testing::StartChild([&] {
          CEOID oid = 0;
          HANDLE own = CeOpenDatabase(&oid, const_cast<LPWSTR>(name.c_str()), 0, 0, nullptr);
          return own != INVALID_HANDLE_VALUE && CeDeleteRecord(own, doomed);
        });
        ASSERT_EQ(pocket::testing::WaitChild(child), 0) << c.what;
        break;
      }
    }
    std::vector<CEOID> expected, read;
    for (int index : c.remaining) expected.push_back(oids[index]);
    // The 10-record cap ends the loop if a deleted record kept being returned.
    for (CEOID oid; (oid = Read(db, {kFlag})) != 0 && read.size() < 10;) read.push_back(oid);
    EXPECT_EQ(read, expected) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS)) << c.what;
  }
}

TEST_F(ObjectStoreTest, RecordIdentifiersAreNeverReused) {
  HANDLE db = Create(L"Notes", {});
  CEOID first = Write(db, {I2(kFlag, 1)});
  CEOID last = Write(db, {I2(kFlag, 2)});
  // Deleting the newest record must not free its identifier for the next write.
  ASSERT_TRUE(CeDeleteRecord(db, last));
  EXPECT_FALSE(CeDeleteRecord(db, last));
  CEOID next = Write(db, {I2(kFlag, 3)});
  EXPECT_GT(next, last);
  EXPECT_NE(next, first);
  // Writing to a deleted oid fails with 0 instead of recreating the record.
  EXPECT_EQ(Write(db, {I2(kFlag, 4)}, last), 0u);  // a deleted record is not written
}

TEST_F(ObjectStoreTest, ReadWithoutReallocReportsTheNeededSize) {
  HANDLE db = Create(L"Notes", {});
  CEOID oid = Write(db, {Str(kSubject, L"a longer subject than fits")});
  CeSeekDatabase(db, CEDB_SEEK_CEOID, oid, nullptr);
  // Room for one CEPROPVAL and no string data, so the subject cannot fit.
  BYTE small[sizeof(CEPROPVAL)];
  LPBYTE buffer = small;
  DWORD size = sizeof small;
  WORD count = 1;
  CEPROPID ids[] = {kSubject};
  // Flags 0 means no reallocation: the call fails with ERROR_INSUFFICIENT_BUFFER, reports the
  // required size in size, and leaves the caller's buffer pointer alone.
  EXPECT_EQ(CeReadRecordProps(db, 0, &count, ids, &buffer, &size), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_GT(size, sizeof small);
  EXPECT_EQ(buffer, small);
}

TEST_F(ObjectStoreTest, RefusesBadNamesAndDuplicates) {
  EXPECT_NE(CeCreateDatabase(const_cast<LPWSTR>(L"Notes"), 0, 0, nullptr), 0u);
  struct Case {
    const wchar_t* name;
    DWORD error;
  };
  // Names compare case-insensitively, so "notes" duplicates "Notes"; the empty name and the
  // 32-character name are both refused as parameters.
  const Case cases[] = {
      {L"notes", ERROR_DUP_NAME},
      {L"", ERROR_INVALID_PARAMETER},
      {L"a name longer than thirty-one ch", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(c.name), 0, 0, nullptr), 0u) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  CEOID oid = 0;
  // Opening a database that was never created fails with INVALID_HANDLE_VALUE.
  EXPECT_EQ(CeOpenDatabase(&oid, const_cast<LPWSTR>(L"Absent"), 0, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(ObjectStoreTest, JournalsWritesAndDeletes) {
  HANDLE db = Create(L"Notes", {});
  // Cleared after the create, so only the record operations are compared.
  pocket::journal::Clear();
  CEOID oid = Write(db, {I2(kFlag, 1)});
  Write(db, {I2(kFlag, 2)}, oid);
  CeDeleteRecord(db, oid);
  std::vector<std::string> seen;
  for (const auto& entry : pocket::journal::Read()) seen.push_back(entry.event + " " + entry.fields.dump());
  std::string tail = ",\"oid\":" + std::to_string(oid) + "}";
  // Creating a record and updating it both log db.write with the same oid, followed by one
  // db.delete.
  EXPECT_EQ(seen, std::vector<std::string>({"db.write {\"database\":\"Notes\"" + tail,
                                            "db.write {\"database\":\"Notes\"" + tail,
                                            "db.delete {\"database\":\"Notes\"" + tail}));
}

// Several processes add, update and delete records of one database at once;
// every change of every process is there afterwards.
TEST_F(ObjectStoreTest, ConcurrentProcessesLoseNothing) {
  constexpr int kProcesses = 4;
  constexpr int kRecords = 40;
  {
    ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(L"Shared"), 0, 0, nullptr), 0u);
    // Closed before forking so each child opens its own connection instead of inheriting the
    // parent's.
    pocket::store::Close();  // a child must not share the parent's connection
  }
  std::vector<pid_t> children;
  for (int worker = 0; worker < kProcesses; ++worker) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CEOID oid = 0;
      HANDLE db = CeOpenDatabase(&oid, const_cast<LPWSTR>(L"Shared"), 0, 0, nullptr);
      bool ok = db != INVALID_HANDLE_VALUE;
      for (int i = 0; ok && i < kRecords; ++i) {
        // Each worker tags its records with its number and a loop index, then adds a third
        // property as an update.
        CEPROPVAL value[] = {I4(0x00010003, worker), I4(0x00020003, i)};
        CEOID record = CeWriteRecordProps(db, 0, 2, value);
        CEPROPVAL update[] = {I4(0x00030003, i * 10)};
        ok = record && CeWriteRecordProps(db, record, 1, update) == record;
        // Every fourth record (i % 4 == 3) is deleted, so each worker leaves 30 of its 40.
        if (ok && i % 4 == 3) ok = CeDeleteRecord(db, record);
      }
      // _exit keeps the child from running the parent's test teardown and exit handlers.
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto info = pocket::objectstore::FindDatabase("Shared");
  ASSERT_TRUE(info);
  std::set<std::pair<int64_t, int64_t>> seen;
  std::set<uint32_t> oids;
  // Properties come back in identifier order, so index 0 is the worker, 1 the loop index and 2 the
  // updated value.
  for (const auto& record : pocket::objectstore::ReadAllRecords(info->oid)) {
    ASSERT_EQ(record.properties.size(), 3u);
    auto i = std::get<int64_t>(record.properties[1].value);
    EXPECT_EQ(std::get<int64_t>(record.properties[2].value), i * 10);
    seen.emplace(std::get<int64_t>(record.properties[0].value), i);
    oids.insert(record.oid);
  }
  // 4 processes × 40 records × 3/4 kept = 120 distinct (worker, index) pairs, each under its own
  // oid.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kProcesses * kRecords * 3 / 4));
  EXPECT_EQ(oids.size(), seen.size());
}

}  // namespace
