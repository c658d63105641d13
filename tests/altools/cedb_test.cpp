/*
 * Checks the CeDb and CeDbRecord wrappers against a Tasks database that the fixture creates before
 * each test, sorted on one property. Records are added through Add, then read with a property list
 * the way the reminder scan reads them, written back, read through a raw handle, or deleted. The
 * tests rely on ReadRec returning properties in the order asked, with CEDB_PROPNOTFOUND for absent
 * ones. They also rely on UpdateRec writing only the properties set on the record, and on every
 * call on a database that failed to open returning false.
 */
#include <ALTools.h>

#include <gtest/gtest.h>

#include "support/device_fixture.h"

namespace {

using pocket::testing::DeviceTest;

// The task properties the reminder scan asks for, in its order.
CEPROPID kTaskIds[] = {0x410F0002, 0x45030002, 0x00020003, 0x45010003, 0x41050040, 0x0037001F};

class CeDbTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    SORTORDERSPEC sort[] = {{0x410F0002, 0}};
    // CeCreateDatabase returns the new database's object id, or zero on failure, so a nonzero
    // result means the Tasks database exists for every test.
    ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(L"Tasks"), 0, 1, sort), 0u);
  }
  // Adds a record through a fresh CeDbRecord.
  CEOID Add(LONG handle, const FILETIME* when) {
    // The record has no object id yet, so UpdateRec adds a new record and GetOid then returns its
    // id. The time is set only when one is given, so Add(7, nullptr) makes a record without it.
    CeDb db;
    CeDbRecord record;
    EXPECT_TRUE(db.Open(L"Tasks"));
    record.SetIdVal(2, handle, CEVT_I4);
    if (when) record.SetIdVal(0x4105, *when, CEVT_FILETIME);
    EXPECT_TRUE(db.UpdateRec(&record));
    return record.GetOid();
  }
};

TEST_F(CeDbTest, ScanReadsValuesInTheOrderAskedWithAbsentFlags) {
  FILETIME when{0x10, 0x01DC0000};
  CEOID first = Add(0, &when);
  CEOID second = Add(7, nullptr);

  CeDb db;
  CeDbRecord record;
  // Opened sorted on the first property of kTaskIds, which Add never writes.
  ASSERT_TRUE(db.Open(L"Tasks", 0x410F0002, CEDB_AUTOINCREMENT));
  db.SeekBegin(0);
  struct Expect {
    CEOID oid;
    LONG handle;
    bool hasTime;
  };
  const Expect expected[] = {{first, 0, true}, {second, 7, false}};
  for (const Expect& e : expected) {
    // Each ReadRec fills slot i from kTaskIds[i]. Slot 0 is the sort property and is never found,
    // slot 2 is id 2 written as CEVT_I4, and slot 4 is the time, which Add writes only when given
    // one.
    ASSERT_TRUE(db.ReadRec(&record, 6, kTaskIds));
    EXPECT_EQ(record.GetOid(), e.oid);
    ASSERT_EQ(record.GetPropCount(), 6);
    EXPECT_EQ(record.GetProp(0)->wFlags, CEDB_PROPNOTFOUND);
    EXPECT_EQ(record.GetProp(2)->wFlags, 0);
    EXPECT_EQ(record.GetProp(2)->val.lVal, e.handle);
    EXPECT_EQ(record.GetProp(4)->wFlags, e.hasTime ? 0 : CEDB_PROPNOTFOUND);
    CeString subject = L"unchanged";
    // On a slot that was not found, GetIdVal returns false and leaves the string as it was.
    EXPECT_FALSE(record.GetIdVal(0x0037, subject));
    EXPECT_STREQ(subject, L"unchanged");
  }
  // Past the last record ReadRec returns false.
  EXPECT_FALSE(db.ReadRec(&record, 6, kTaskIds));
}

// The scan's write-back: only the value set is written, so a property another
// process changed after the read keeps its new value.
TEST_F(CeDbTest, UpdateWritesOnlyWhatWasSet) {
  CEOID oid = Add(0, nullptr);
  CeDb scan;
  CeDbRecord record;
  ASSERT_TRUE(scan.Open(L"Tasks", 0x410F0002, CEDB_AUTOINCREMENT));
  scan.SeekBegin(0);
  ASSERT_TRUE(scan.ReadRec(&record, 6, kTaskIds));

  {
    CeDb other;
    CeDbRecord change;
    ASSERT_TRUE(other.Open(L"Tasks"));
    ASSERT_TRUE(other.SeekTo(oid));
    ASSERT_TRUE(other.ReadRec(&change));
    // A second handle writes id 0x0037 into the same record between the scan's read and the scan's
    // write-back.
    change.SetIdVal(0x0037, 0u, CEVT_UI4);
    ASSERT_TRUE(other.UpdateRec(&change));
  }
  ASSERT_TRUE(record.SetIdVal(2, LONG{42}, CEVT_I4));
  ASSERT_TRUE(scan.UpdateRec(&record));

  CeDb check;
  CeDbRecord all;
  ASSERT_TRUE(check.Open(L"Tasks"));
  ASSERT_TRUE(check.SeekTo(oid));
  ASSERT_TRUE(check.ReadRec(&all));
  // The record holds two properties: the handle the scan set and the value the other handle wrote.
  // The not-found slots of the scan's read were not written back. Each propid carries the id in
  // its high word and the type in its low word, so id 2 with CEVT_I4 reads back as 0x00020003.
  ASSERT_EQ(all.GetPropCount(), 2);
  EXPECT_EQ(all.GetProp(0)->propid, 0x00020003u);
  EXPECT_EQ(all.GetProp(0)->val.lVal, 42);
  EXPECT_EQ(all.GetProp(1)->propid, 0x00370013u);
}

TEST_F(CeDbTest, StringsAndBlobsComeBackAsTheNoteDialogReadsThem) {
  CeDb db;
  ASSERT_TRUE(db.Open(L"Tasks"));
  BYTE ink[] = {1, 2, 3, 4};
  CEPROPVAL values[2] = {};
  values[0].propid = 0x0003001F;
  values[0].val.lpwstr = const_cast<LPWSTR>(L"\\My Documents\\note1.ink");
  values[1].propid = 0x00050041;
  values[1].val.blob = {sizeof ink, ink};
  // A zero handle is refused, returning oid 0, before any record exists.
  CEOID oid = CeWriteRecordProps(reinterpret_cast<HANDLE>(0), 0, 2, values);
  EXPECT_EQ(oid, 0u);  // not a database handle

  CeDbRecord record;
  record.SetIdVal(4, 0u, CEVT_UI4);
  ASSERT_TRUE(db.UpdateRec(&record));
  oid = record.GetOid();
  // No record has the next id, so SeekTo fails there.
  EXPECT_FALSE(db.SeekTo(oid + 1));
  ASSERT_TRUE(db.SeekTo(oid));
  {
    // A raw handle adds the string and the blob to the record the wrapper created, bypassing
    // CeDbRecord.
    HANDLE raw = CeOpenDatabase(nullptr, const_cast<LPWSTR>(L"Tasks"), 0, 0, nullptr);
    ASSERT_EQ(CeWriteRecordProps(raw, oid, 2, values), oid);
    CloseHandle(raw);
  }
  ASSERT_TRUE(db.ReadRec(&record));

  CeString file;
  ASSERT_TRUE(record.GetIdVal(3, file, CEVT_LPWSTR));
  EXPECT_STREQ(file, L"\\My Documents\\note1.ink");
  CEBLOB blob{};
  // The blob comes back in memory that the caller frees with LocalFree, which returns NULL on
  // success.
  ASSERT_TRUE(record.GetIdVal(5, blob, CEVT_BLOB));
  ASSERT_EQ(blob.dwCount, 4u);
  EXPECT_EQ(blob.lpb[3], 4);
  EXPECT_EQ(LocalFree(blob.lpb), nullptr);
  // Asking for a type other than the stored one fails.
  EXPECT_FALSE(record.GetIdVal(3, blob, CEVT_BLOB));  // not a blob

  ASSERT_TRUE(db.DeleteRecord(oid));
  EXPECT_FALSE(db.SeekTo(oid));
}

TEST_F(CeDbTest, OpeningAMissingDatabaseFails) {
  CeDb db;
  // After the failed Open, every later call on the object returns false.
  EXPECT_FALSE(db.Open(L"AlmanorAN", 3, 0));
  CeDbRecord record;
  EXPECT_FALSE(db.ReadRec(&record));
  EXPECT_FALSE(db.SeekTo(1));
}

}  // namespace
