// The store under load and under faults: busy retries that never hand out a
// row twice, nested transactions that undo only their own writes, a bounded
// write-ahead log and journal, and concurrent writers that all land.
#include <ktmw32.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/journal.h"
#include "store/store.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

namespace fs = std::filesystem;

// A file system under SQLite that fails one page read with "busy" when armed,
// as a store another process holds would answer part-way through a query.
class BusyOnceVfs {
 public:
  BusyOnceVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "busy-once";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    methods_ = {};
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~BusyOnceVfs() {
    store::Close();  // no connection may outlive the file system under it
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  void Arm() {
    armed_ = true;
    fired_ = false;
  }
  bool fired() const { return fired_; }

 private:
  struct File {
    sqlite3_file base;
    BusyOnceVfs* owner;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<BusyOnceVfs*>(vfs->pAppData);
    File* ours = Of(file);
    ours->owner = self;
    int rc = self->base_->xOpen(self->base_, name, ours->real(), flags, outFlags);
    if (rc != SQLITE_OK || !ours->real()->pMethods) {
      ours->base.pMethods = nullptr;
      return rc;
    }
    self->Wrap(ours->real()->pMethods);
    ours->base.pMethods = &self->methods_;
    return rc;
  }

  // Every method passes through to the real file; a read fails once when armed.
  void Wrap(const sqlite3_io_methods* real) {
    if (methods_.iVersion) return;
    methods_ = *real;
    methods_.xClose = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); };
    methods_.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
      BusyOnceVfs* self = Of(f)->owner;
      if (self->armed_) {
        self->armed_ = false;
        self->fired_ = true;
        return SQLITE_BUSY;
      }
      return Of(f)->real()->pMethods->xRead(Of(f)->real(), buffer, amount, offset);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return Of(f)->real()->pMethods->xWrite(Of(f)->real(), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) { return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    methods_.xLock = [](sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), level); };
    methods_.xUnlock = [](sqlite3_file* f, int level) {
      return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level);
    };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); };
    methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
      return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), remove);
    };
    methods_.xFetch = nullptr;
    methods_.xUnfetch = nullptr;
    methods_.iVersion = 2;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  bool armed_ = false;
  bool fired_ = false;
};

class Store : public testing::DeviceTest {
 protected:
  static store::Connection& Db() { return *store::Open(); }
  static std::vector<int64_t> Numbers() {
    std::vector<int64_t> numbers;
    auto rows = Db().Prepare("SELECT n FROM numbers ORDER BY n");
    while (rows.Step()) numbers.push_back(rows.Int(0));
    return numbers;
  }
  int64_t WalBytes() const {
    std::error_code ec;
    auto size = fs::file_size(device() / "store.db-wal", ec);
    return ec ? 0 : static_cast<int64_t>(size);
  }
  static LONG SetText(HKEY key, const std::wstring& name, const std::wstring& text) {
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
  }
  static std::wstring ReadText(const wchar_t* path, const std::wstring& name) {
    WCHAR text[512] = L"";
    DWORD size = sizeof text;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, 0, &key) != ERROR_SUCCESS) return L"(no key)";
    LONG result = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? text : L"(missing)";
  }
};

// Savepoints: the inner part that fails is undone, the outer part commits.
TEST_F(Store, InnerTransactionUndoesExactlyItsOwnWrites) {
  ASSERT_TRUE(Db().Exec("CREATE TABLE numbers (n INTEGER PRIMARY KEY)"));
  {
    store::Transaction outer(Db());
    ASSERT_TRUE(outer.ok());
    ASSERT_TRUE(Db().Prepare("INSERT INTO numbers VALUES (1)").Run());
    {
      store::Transaction failed(Db());
      ASSERT_TRUE(failed.ok());
      ASSERT_TRUE(Db().Prepare("INSERT INTO numbers VALUES (2)").Run());
    }  // not committed
    {
      store::Transaction kept(Db());
      ASSERT_TRUE(Db().Prepare("INSERT INTO numbers VALUES (3)").Run());
      ASSERT_TRUE(kept.Commit());
    }
    ASSERT_TRUE(Db().Prepare("INSERT INTO numbers VALUES (4)").Run());
    ASSERT_TRUE(outer.Commit());
  }
  EXPECT_EQ(Numbers(), (std::vector<int64_t>{1, 3, 4}));
}

// A view reads one state while another process writes, and leaves no
// transaction behind; inside a transaction it neither opens nor ends one.
TEST_F(Store, ReadViewSeesOneStateAndEndsWithIt) {
  ASSERT_TRUE(Db().Exec("CREATE TABLE numbers (n INTEGER PRIMARY KEY); INSERT INTO numbers VALUES (1)"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((device() / "store.db").c_str(), &other), SQLITE_OK);
  {
    store::ReadView view(Db());
    EXPECT_EQ(Numbers(), (std::vector<int64_t>{1}));
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO numbers VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Numbers(), (std::vector<int64_t>{1}));
  }
  sqlite3_close(other);
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_EQ(Numbers(), (std::vector<int64_t>{1, 2}));

  store::Transaction outer(Db());
  ASSERT_TRUE(Db().Prepare("INSERT INTO numbers VALUES (3)").Run());
  { store::ReadView view(Db()); }
  EXPECT_TRUE(Db().InTransaction());
  ASSERT_TRUE(outer.Commit());
  EXPECT_EQ(Numbers(), (std::vector<int64_t>{1, 2, 3}));
}

// A busy answer after the first rows must not start the query over: the
// rows handed out stay the only ones, and the failure is reported.
TEST_F(Store, BusyAfterTheFirstRowsNeverHandsARowOutTwice) {
  ASSERT_TRUE(Db().Exec("CREATE TABLE numbers (n INTEGER PRIMARY KEY, padding TEXT)"));
  {
    store::Transaction fill(Db());
    auto insert = Db().Prepare("INSERT INTO numbers VALUES (?1, ?2)");
    for (int n = 0; n < 2000; ++n) {
      ASSERT_TRUE(insert.Bind(1, n).Bind(2, std::string(200, 'x')).Run());
      insert.Reset();
    }
    ASSERT_TRUE(fill.Commit());
  }
  store::Close();  // the next connection reads every page from the file
  BusyOnceVfs vfs;
  {
    std::vector<int64_t> seen;
    auto rows = Db().Prepare("SELECT n FROM numbers ORDER BY n");
    ASSERT_TRUE(rows.Step());
    seen.push_back(rows.Int(0));
    vfs.Arm();
    while (rows.Step()) seen.push_back(rows.Int(0));
    ASSERT_TRUE(vfs.fired());
    EXPECT_FALSE(rows.ok());
    EXPECT_FALSE(rows.Step());  // stepping on does not start the query again
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int64_t>(i)) << "row " << i;
    EXPECT_LT(seen.size(), 2000u);
  }
  // Before the first row a busy answer is waited out and the query retried.
  store::Close();
  {
    auto rows = Db().Prepare("SELECT count(*) FROM numbers");
    vfs.Arm();
    ASSERT_TRUE(rows.Step());
    EXPECT_TRUE(vfs.fired());
    EXPECT_EQ(rows.Int(0), 2000);
  }
}

// Fifty programs' worth of saves: the log is folded back as it grows, and
// every value is there afterwards.
TEST_F(Store, WriteAheadLogStaysBoundedAcrossManyPrograms) {
  constexpr int kPrograms = 50, kValues = 150;
  const int64_t bound = 2 * store::kWalLimitBytes;
  int64_t largest = 0;
  for (int program = 0; program < kPrograms; ++program) {
    pid_t child = testing::StartChild([program] {
      HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
      HKEY key = nullptr;
      std::wstring path = L"Software\\Program" + std::to_wstring(program);
      if (RegCreateKeyTransactedW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr,
                                  transaction, nullptr) != ERROR_SUCCESS)
        return false;
      for (int i = 0; i < kValues; ++i)
        if (SetText(key, L"Value" + std::to_wstring(i), std::wstring(60, L'a' + i % 26)) != ERROR_SUCCESS) return false;
      return CommitTransaction(transaction) == TRUE;
    });
    ASSERT_EQ(testing::WaitChild(child), 0) << "program " << program;
    largest = std::max(largest, WalBytes());
  }
  EXPECT_LE(largest, bound);
  for (int program = 0; program < kPrograms; ++program) {
    std::wstring path = L"Software\\Program" + std::to_wstring(program);
    for (int i = 0; i < kValues; ++i)
      ASSERT_EQ(ReadText(path.c_str(), L"Value" + std::to_wstring(i)), std::wstring(60, L'a' + i % 26))
          << "program " << program << " value " << i;
  }
  store::Close();
  EXPECT_EQ(WalBytes(), 0) << "the last connection to close folds the log back";
}

// Eight processes writing at once for a bounded time, plainly and in
// registry transactions: every write lands and none reports a failure. The
// first batch is always written, however long a slow start took.
TEST_F(Store, EightConcurrentWritersAllLand) {
  constexpr int kWriters = 8, kMaxWrites = 300;
  ASSERT_NE(store::Open(), nullptr);
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    children.push_back(testing::StartChild([writer] {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      std::wstring path = L"Software\\Writer" + std::to_wstring(writer);
      HKEY key = nullptr;
      if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr)) return false;
      int written = 0;
      for (; written == 0 || (written < kMaxWrites && std::chrono::steady_clock::now() < deadline); written += 10) {
        // Ten writes: every other batch in one registry transaction.
        HANDLE transaction = written % 20 ? CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr) : nullptr;
        HKEY target = key;
        if (transaction && RegOpenKeyTransactedW(key, L"", 0, 0, &target, transaction, nullptr)) return false;
        for (int i = written; i < written + 10; ++i)
          if (SetText(target, L"V" + std::to_wstring(i), std::to_wstring(writer * 1000 + i)) != ERROR_SUCCESS)
            return false;
        if (transaction && (!CommitTransaction(transaction) || RegCloseKey(target))) return false;
      }
      return SetText(key, L"Count", std::to_wstring(written)) == ERROR_SUCCESS;
    }));
  }
  for (pid_t child : children) EXPECT_EQ(testing::WaitChild(child), 0);
  for (int writer = 0; writer < kWriters; ++writer) {
    std::wstring path = L"Software\\Writer" + std::to_wstring(writer);
    int count = std::stoi(ReadText(path.c_str(), L"Count"));
    EXPECT_GT(count, 0);
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(ReadText(path.c_str(), L"V" + std::to_wstring(i)), std::to_wstring(writer * 1000 + i));
  }
  EXPECT_LE(WalBytes(), 2 * store::kWalLimitBytes);
}

// The journal keeps its newest entries and says how many went.
TEST_F(Store, JournalKeepsTheNewestEntriesUpToItsLimit) {
  EXPECT_EQ(journal::Limit(), journal::kDefaultLimit);
  ASSERT_TRUE(journal::SetLimit(5));
  for (int i = 0; i < 12; ++i) journal::Record("test.entry", {{"n", i}});
  auto entries = journal::Read();
  ASSERT_EQ(entries.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[static_cast<size_t>(i)].fields["n"], 7 + i);
  EXPECT_EQ(journal::Dropped(), 7);
  ASSERT_TRUE(journal::SetLimit(3));
  EXPECT_EQ(journal::Read().size(), 3u);
  EXPECT_EQ(journal::Dropped(), 9);
  std::string out;
  EXPECT_EQ(Pocket("journal", &out), 0);
  EXPECT_NE(out.find("9 older entries dropped"), std::string::npos) << out;
  ASSERT_TRUE(journal::Clear());
  journal::Record("test.entry");
  EXPECT_EQ(journal::Dropped(), 0);
}

// Fields written as text are stored exactly as the JSON object would be.
TEST_F(Store, JournalFieldsWrittenAsTextAreStoredAsJsonWritesThem) {
  const char* const texts[] = {"", "plain", "say \"hi\"", "C:\\Windows\\x", "tab\there\nline\r\b\f",
                               "\x01\x1f\x7f", "caf\u00e9 \u2026 \U0001F600"};
  for (const char* text : texts) {
    journal::Record("test.json", {{"a", text}, {"b", {1, "two"}}});
    journal::Record("test.text", journal::Fields().Text("a", text).Json("b", {1, "two"}));
  }
  auto rows = Db().Prepare("SELECT fields FROM journal WHERE event IN ('test.json', 'test.text') ORDER BY seq");
  std::vector<std::string> stored;
  while (rows.Step()) stored.push_back(rows.Text(0));
  ASSERT_EQ(stored.size(), 2 * std::size(texts));
  for (size_t i = 0; i < stored.size(); i += 2) EXPECT_EQ(stored[i + 1], stored[i]) << texts[i / 2];
}

// Entries past the limit are dropped in bulk, yet never read again: not
// before they go, nor after the limit is raised.
TEST_F(Store, JournalDropsOldEntriesInBulkAndNeverShowsThem) {
  ASSERT_TRUE(journal::SetLimit(5));
  for (int i = 0; i < 12; ++i) journal::Record("test.entry", {{"n", i}});
  ASSERT_TRUE(journal::SetLimit(10));
  EXPECT_EQ(journal::Read().size(), 5u);
  EXPECT_EQ(journal::Dropped(), 7);

  ASSERT_TRUE(journal::SetLimit(5));
  constexpr int kEntries = 3000;
  {
    store::Transaction all(*store::Open());
    for (int i = 12; i < kEntries; ++i) journal::Record("test.entry", {{"n", i}});
    ASSERT_TRUE(all.Commit());
  }
  auto entries = journal::Read();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries.front().fields["n"], kEntries - 5);
  EXPECT_EQ(entries.back().fields["n"], kEntries - 1);
  EXPECT_EQ(journal::Dropped(), kEntries - 5);
  auto kept = store::Open()->Prepare("SELECT count(*) FROM journal");
  ASSERT_TRUE(kept.Step());
  EXPECT_LE(kept.Int(0), 5 + 1024) << "the journal's table is bounded too";
}

// An entry the store refuses is told on the error output, not lost.
TEST_F(Store, AJournalEntryTheStoreRefusesGoesToTheErrorOutput) {
  journal::Record("test.entry");  // the journal's table made
  ASSERT_TRUE(store::Open()->Exec(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.journal "
      "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
  ::testing::internal::CaptureStderr();
  journal::Record("test.refused", {{"n", 1}});
  std::string told = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store::Open()->Exec("DROP TRIGGER temp.refuse"));
  EXPECT_NE(told.find("not journalled"), std::string::npos) << told;
  EXPECT_NE(told.find("test.refused  {\"n\":1}"), std::string::npos) << told;
  for (const journal::Entry& entry : journal::Read()) EXPECT_NE(entry.event, "test.refused");
}

}  // namespace
}  // namespace pocket
