/*
 * Tests the device's registry calls: key and value names that match regardless of case, slashes or
 * locale, query sizes and error codes, byte-exact value types, deleting a key together with
 * everything beneath it, and journalling of plain writes. Transaction tests check that transacted
 * writes are visible only through the transaction's own key until commit, land together at commit,
 * and vanish on rollback, on closing without a commit, or when the writing process is killed. The
 * fixture's helpers create keys, optionally inside a transaction, and read DWORDs two ways: by
 * opening the key afresh as an outside reader, or through an already open key so the read sees
 * that key's transaction. Journal checks first clear the journal, then compare entries with the
 * event name merged into the fields.
 */
#include <ktmw32.h>
#include <windows.h>

#include <signal.h>
#include <clocale>
#include <unistd.h>

#include <string>
#include <vector>

#include "kernel/journal.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

class Registry : public testing::DeviceTest {
 protected:
  // With a transaction handle the key is created through RegCreateKeyTransactedW, so every later
  // write through the returned key belongs to that transaction. A failed create is recorded as a
  // non-fatal expectation and returns nullptr.
  static HKEY Create(HKEY root, const wchar_t* path, HANDLE transaction = nullptr) {
    HKEY key = nullptr;
    LONG result = transaction ? RegCreateKeyTransactedW(root, path, 0, nullptr, 0, 0, nullptr, &key, nullptr,
                                                        transaction, nullptr)
                              : RegCreateKeyExW(root, path, 0, nullptr, 0, 0, nullptr, &key, nullptr);
    EXPECT_EQ(result, ERROR_SUCCESS);
    return key;
  }
  static LONG SetDword(HKEY key, const wchar_t* name, DWORD number) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  }
  static LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The byte count includes the terminating null: "Alarm1" is (6 + 1) * 2 = 14 bytes, the size
    // the query test expects back.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
  }
  // The DWORD at root\path\name as a fresh reader sees it, or -1.
  static int64_t ReadDword(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
    DWORD number = 0, size = sizeof(number), type = 0;
    LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    RegCloseKey(key);
    // A missing key, a missing value and a value that is not REG_DWORD all give -1; the int64_t
    // result keeps every DWORD value distinct from -1.
    return result == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int64_t>(number) : -1;
  }
  // The DWORD `name` as read through an open key (and its transaction), or -1.
  static int64_t ReadThrough(HKEY key, const wchar_t* name) {
    DWORD number = 0, size = sizeof(number), type = 0;
    LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    return result == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int64_t>(number) : -1;
  }
};

TEST_F(Registry, NamesIgnoreCaseAndTheLeadingBackslash) {
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Velmor\\Almanor4");
  ASSERT_EQ(SetDword(key, L"CAV_StartHour", 8), ERROR_SUCCESS);
  RegCloseKey(key);
  // Three spellings of the path: exact, uppercase with a leading backslash, and lowercase with a
  // trailing backslash. The value name is also read in a different case from the one written.
  for (const wchar_t* path : {L"Software\\Velmor\\Almanor4", L"\\SOFTWARE\\velmor\\ALMANOR4",
                              L"software\\Velmor\\almanor4\\"}) {
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, path, L"cav_starthour"), 8) << path;
  }
  // The same path under HKEY_LOCAL_MACHINE is a separate key, so nothing is found there.
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, L"Software\\Velmor\\Almanor4", L"CAV_StartHour"), -1);

  // Writing under another spelling keeps the first spelling of key and value.
  DWORD disposition = 0;
  HKEY again = nullptr;
  // REG_OPENED_EXISTING_KEY shows that this spelling found the key created above instead of making
  // a second one.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"\\software\\VELMOR\\almanor4", 0, nullptr, 0, 0, nullptr, &again,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(SetDword(again, L"CAV_STARTHOUR", 9), ERROR_SUCCESS);
  WCHAR name[32];
  DWORD length = 32;
  // The key holds a single value, so index 0 is the one just overwritten; its stored name still
  // reads "CAV_StartHour". The length is given in characters.
  ASSERT_EQ(RegEnumValueW(again, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"CAV_StartHour");
  // The newest journal entry comes from the write made through the second spelling, and it records
  // the root written out in full and the first spelling of the path.
  EXPECT_EQ(journal::Read().back().fields["key"], "HKEY_CURRENT_USER\\Software\\Velmor\\Almanor4");
  RegCloseKey(again);
}

TEST_F(Registry, NonAsciiNamesFoldTheSameWhateverTheLocale) {
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Äpfel Ωmega");
  ASSERT_EQ(SetDword(key, L"Größe", 3), ERROR_SUCCESS);
  RegCloseKey(key);
  // Case folding of the non-ASCII letters must give the same answer under both the C locale and a
  // UTF-8 locale.
  for (const char* locale : {"C", "C.UTF-8"}) {
    setlocale(LC_ALL, locale);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"software\\äpfel ωMEGA", L"gRÖße"), 3) << locale;
  }
  // Restores the C locale so later tests do not run under whichever locale the loop set last.
  setlocale(LC_ALL, "C");
}

TEST_F(Registry, QueryReportsMissingValuesAndTheSizeNeeded) {
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Test");
  ASSERT_EQ(SetText(key, L"Name", L"Alarm1"), ERROR_SUCCESS);
  const DWORD needed = 7 * sizeof(WCHAR);

  DWORD type = 0, size = 0;
  // A null data pointer with a size pointer asks only for the type and the size. For a missing
  // value this gives ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, needed);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  // Four WCHARs make 8 bytes, fewer than the 14 needed. The call must report ERROR_MORE_DATA, set
  // size to 14, and leave the buffer's "xxxx" untouched.
  WCHAR small[4] = {L'x', L'x', L'x', L'x'};
  size = sizeof(small);
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, needed);
  EXPECT_EQ(std::wstring(small, 4), L"xxxx");

  WCHAR fits[7];
  size = sizeof(fits);
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, reinterpret_cast<BYTE*>(fits), &size), ERROR_SUCCESS);
  EXPECT_STREQ(fits, L"Alarm1");
  // Passing a data buffer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, reinterpret_cast<BYTE*>(fits), nullptr),
            ERROR_INVALID_PARAMETER);

  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nowhere", 0, 0, &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, L"Missing"), ERROR_FILE_NOT_FOUND);
  // A handle value that no open call returned is rejected with ERROR_INVALID_HANDLE.
  EXPECT_EQ(SetDword(reinterpret_cast<HKEY>(0x1234), L"x", 1), ERROR_INVALID_HANDLE);
  RegCloseKey(key);
}

TEST_F(Registry, TypesKeepTheirData) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, L"Software\\Types");
  const BYTE binary[] = {0x00, 0xff, 0x10};
  // sizeof counts the literal's own null as well: "one", null, "two", null, null is 9 WCHARs, or
  // 18 bytes.
  const wchar_t multi[] = L"one\0two\0";  // with the list's final terminator
  ASSERT_EQ(RegSetValueExW(key, L"Bin", 0, REG_BINARY, binary, sizeof(binary)), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof(multi)),
            ERROR_SUCCESS);
  // A 3-byte REG_DWORD is refused, so "Short" is never stored and is absent from the cases read
  // back.
  EXPECT_EQ(RegSetValueExW(key, L"Short", 0, REG_DWORD, binary, 3), ERROR_INVALID_PARAMETER);
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {L"Bin", REG_BINARY, {binary, binary + sizeof(binary)}},
      {L"Multi", REG_MULTI_SZ,
       {reinterpret_cast<const BYTE*>(multi), reinterpret_cast<const BYTE*>(multi) + sizeof(multi)}},
  };
  for (const Case& c : cases) {
    // The 64-byte buffer is larger than either value. The query shrinks size to the bytes actually
    // returned, and the resize lets the comparison also check the exact length.
    std::vector<BYTE> data(64);
    DWORD type = 0, size = static_cast<DWORD>(data.size());
    ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data.data(), &size), ERROR_SUCCESS) << c.name;
    data.resize(size);
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.bytes) << c.name;
  }
  RegCloseKey(key);
}

// Deleting a key takes every value below it: a subkey made again under the
// same name starts empty, plain or under a transaction.
TEST_F(Registry, DeletingAKeyTakesItsSubkeysValuesWithIt) {
  // On the second pass the tree is rebuilt over the empty keys that the first pass recreated, so
  // each pass deletes a fully populated tree.
  for (bool transacted : {false, true}) {
    SCOPED_TRACE(transacted ? "transacted" : "plain");
    HKEY deep = Create(HKEY_CURRENT_USER, L"Software\\Gone\\Sub\\Deep");
    ASSERT_EQ(SetDword(deep, L"Kept", 7), ERROR_SUCCESS);
    RegCloseKey(deep);
    HKEY sub = Create(HKEY_CURRENT_USER, L"Software\\Gone\\Sub");
    ASSERT_EQ(SetText(sub, L"Name", L"old"), ERROR_SUCCESS);
    RegCloseKey(sub);
    HANDLE transaction = transacted ? CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr) : nullptr;
    // In the transacted pass the delete is made through a Software key opened in the transaction,
    // and it takes effect at the commit below.
    HKEY software = Create(HKEY_CURRENT_USER, L"Software", transaction);
    ASSERT_EQ(RegDeleteKeyW(software, L"Gone"), ERROR_SUCCESS);
    RegCloseKey(software);
    if (transaction) {
      ASSERT_TRUE(CommitTransaction(transaction));
      CloseHandle(transaction);
    }
    // Recreating the deepest key also recreates Gone and Sub. Old data must not come back: Kept
    // reads -1, and Sub has no value at index 0.
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software\\Gone\\Sub\\Deep"));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Gone\\Sub\\Deep", L"Kept"), -1);
    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Gone\\Sub", 0, KEY_READ, &again), ERROR_SUCCESS);
    WCHAR name[32];
    DWORD nameChars = ARRAYSIZE(name);
    EXPECT_EQ(RegEnumValueW(again, 0, name, &nameChars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(again);
  }
}

TEST_F(Registry, PlainWritesAreJournalled) {
  // Clearing first means the journal holds only this test's writes. Creating the key adds no entry
  // of its own, since the expected list starts with the first set.
  journal::Clear();
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Velmor\\Almanor4\\CAV");
  SetDword(key, L"Hours", 12);
  SetText(key, L"Font", L"Tahoma");
  RegDeleteValueW(key, L"Hours");
  RegFlushKey(key);
  RegCloseKey(key);
  const std::string path = "HKEY_CURRENT_USER\\Software\\Velmor\\Almanor4\\CAV";
  const nlohmann::json expected[] = {
      {{"event", "registry.set"}, {"key", path}, {"value", "Hours"}, {"type", "REG_DWORD"}, {"data", 12}},
      {{"event", "registry.set"}, {"key", path}, {"value", "Font"}, {"type", "REG_SZ"}, {"data", "Tahoma"}},
      {{"event", "registry.delete"}, {"key", path}, {"value", "Hours"}},
      {{"event", "registry.flush"}, {"key", path}},
  };
  auto entries = journal::Read();
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    // Each entry stores its event apart from its fields; merging the two lets one JSON comparison
    // check both.
    nlohmann::json actual = entries[i].fields;
    actual["event"] = entries[i].event;
    EXPECT_EQ(actual, expected[i]) << i;
  }
}

TEST_F(Registry, TransactionWritesLandTogetherAtCommit) {
  HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Batch", transaction);
  ASSERT_EQ(SetDword(key, L"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key, L"B", 2), ERROR_SUCCESS);
  HKEY plain = nullptr;
  // Before the commit, an outside open cannot even find the key that the transaction created.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Batch", 0, 0, &plain), ERROR_FILE_NOT_FOUND);
  DWORD number = 0, size = sizeof(number);
  // Reading lowercase "a" through the transacted key finds "A", so name matching ignores case
  // inside a transaction too.
  EXPECT_EQ(RegQueryValueExW(key, L"a", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(number, 1u);

  ASSERT_TRUE(CommitTransaction(transaction));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Batch", L"A"), 1);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Batch", L"B"), 2);
  // The key stays tied to its committed transaction, so any further write through it is refused.
  EXPECT_EQ(SetDword(key, L"C", 3), ERROR_TRANSACTION_ALREADY_COMMITTED);
  RegCloseKey(key);
  EXPECT_TRUE(CloseHandle(transaction));
}

TEST_F(Registry, RollbackAndClosingUncommittedLeaveNothing) {
  // One pass rolls back explicitly; the other only closes the key and the transaction handle
  // without committing. Both must leave A unwritten.
  for (bool rollback : {true, false}) {
    HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Undone", transaction);
    ASSERT_EQ(SetDword(key, L"A", 1), ERROR_SUCCESS);
    EXPECT_EQ(ReadThrough(key, L"A"), 1);  // the write was made, in the transaction only
    if (rollback) {
      EXPECT_TRUE(RollbackTransaction(transaction));
    }
    RegCloseKey(key);
    CloseHandle(transaction);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Undone", L"A"), -1);
  }
}

// A rollback puts back what the transaction overwrote and deleted, journals
// none of it, and the transaction's key refuses further writes.
TEST_F(Registry, RollbackPutsBackOverwrittenAndDeletedValues) {
  HKEY existing = Create(HKEY_CURRENT_USER, L"Software\\Restored");
  ASSERT_EQ(SetDword(existing, L"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(existing, L"B", 2), ERROR_SUCCESS);
  RegCloseKey(existing);
  // Cleared after the setup writes, so any registry entry that follows could only have come from
  // the transaction.
  journal::Clear();

  HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Restored", transaction);
  ASSERT_EQ(SetDword(key, L"A", 10), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueW(key, L"B"), ERROR_SUCCESS);
  EXPECT_EQ(ReadThrough(key, L"A"), 10);
  EXPECT_EQ(ReadThrough(key, L"B"), -1);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"A"), 1);  // others see the old values
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"B"), 2);

  ASSERT_TRUE(RollbackTransaction(transaction));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"A"), 1);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"B"), 2);
  EXPECT_EQ(SetDword(key, L"C", 3), ERROR_TRANSACTION_ALREADY_ABORTED);
  EXPECT_EQ(RegDeleteValueW(key, L"A"), ERROR_TRANSACTION_ALREADY_ABORTED);
  // A rolled-back transaction cannot be committed afterwards, and its writes stay undone.
  EXPECT_FALSE(CommitTransaction(transaction));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"A"), 1);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Restored", L"C"), -1);
  RegCloseKey(key);
  CloseHandle(transaction);
  for (const journal::Entry& entry : journal::Read())
    EXPECT_NE(entry.event.rfind("registry.", 0), 0u) << entry.event;  // nothing of it was journalled
}

// A key flushed under a transaction with writes is journalled in its place
// among them when they land, and not at all when they do not.
TEST_F(Registry, AFlushUnderATransactionLandsWithItsWrites) {
  const std::string path = "HKEY_CURRENT_USER\\Software\\Flushed";
  for (bool commit : {true, false}) {
    journal::Clear();
    HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Flushed", transaction);
    ASSERT_EQ(SetDword(key, L"A", 1), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, L"B", 2), ERROR_SUCCESS);
    // Writes and a flush made under a transaction are held back from the journal until the
    // transaction ends.
    EXPECT_TRUE(journal::Read().empty()) << "nothing before the commit";
    EXPECT_TRUE(commit ? CommitTransaction(transaction) : RollbackTransaction(transaction));
    RegCloseKey(key);
    CloseHandle(transaction);
    std::vector<nlohmann::json> expected;
    // After a rollback the expected list stays empty. After a commit the flush keeps its place
    // between the two sets.
    if (commit)
      expected = {
          {{"event", "registry.set"}, {"key", path}, {"value", "A"}, {"type", "REG_DWORD"}, {"data", 1}},
          {{"event", "registry.flush"}, {"key", path}},
          {{"event", "registry.set"}, {"key", path}, {"value", "B"}, {"type", "REG_DWORD"}, {"data", 2}},
      };
    std::vector<nlohmann::json> actual;
    for (const journal::Entry& entry : journal::Read()) {
      nlohmann::json fields = entry.fields;
      fields["event"] = entry.event;
      actual.push_back(fields);
    }
    EXPECT_EQ(actual, expected) << (commit ? "committed" : "rolled back");
  }
}

TEST_F(Registry, ProcessKilledBeforeCommitChangesNothing) {
  HKEY existing = Create(HKEY_CURRENT_USER, L"Software\\Kept");
  SetDword(existing, L"A", 1);
  RegCloseKey(existing);
  testing::Signal written;
  // The child writes under a transaction, confirms it can read its own writes, signals, and then
  // blocks in pause so it never reaches the commit.
  pid_t child = testing::StartChild([&] {
    HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Kept", transaction);
    if (SetDword(key, L"A", 100) != ERROR_SUCCESS || SetDword(key, L"B", 200) != ERROR_SUCCESS) return false;
    if (ReadThrough(key, L"A") != 100 || ReadThrough(key, L"B") != 200) return false;
    written.Raise();
    pause();
    return CommitTransaction(transaction) == TRUE;
  });
  ASSERT_TRUE(written.Wait());
  // SIGKILL ends the child while its transaction is still open. WaitChild reports this as the
  // negated signal number.
  kill(child, SIGKILL);
  EXPECT_EQ(testing::WaitChild(child), -SIGKILL);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Kept", L"A"), 1);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Kept", L"B"), -1);
}

TEST_F(Registry, ConcurrentWritersToOneKeyAllLand) {
  constexpr int kWrites = 40;
  // Returns a fresh closure that captures the prefix and the mode by value, so each child runs its
  // own copy.
  auto writer = [](const wchar_t* prefix, bool transacted) {
    return [=] {
      HANDLE transaction = transacted ? CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr) : nullptr;
      HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Shared", transaction);
      for (int i = 0; i < kWrites; ++i)
        if (SetDword(key, (prefix + std::to_wstring(i)).c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS) return false;
      // Plain writers are done once every set succeeds. The transacted writer's values land only
      // if the commit succeeds.
      return !transacted || CommitTransaction(transaction) == TRUE;
    };
  };
  pid_t children[] = {testing::StartChild(writer(L"plainA", false)), testing::StartChild(writer(L"plainB", false)),
                      testing::StartChild(writer(L"batch", true))};
  for (pid_t child : children) EXPECT_EQ(testing::WaitChild(child), 0);
  // Each writer uses its own value names, so all 3 × 40 values must be present, with none lost to
  // the others.
  for (const wchar_t* prefix : {L"plainA", L"plainB", L"batch"})
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Shared", (prefix + std::to_wstring(i)).c_str()), i);
}

TEST_F(Registry, DeviceStartsWithThePlatformDefaults) {
  WCHAR text[MAX_PATH];
  // Size is in bytes and is overwritten with the length returned, which is why it is reset before
  // each query in the loop.
  DWORD size = sizeof(text);
  HKEY key = nullptr;
  // The default key is reached through a leading backslash and uppercase SOFTWARE, the same name
  // matching the tests above rely on.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Apps\\Velmor Almanor 4", 0, 0, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueExW(key, L"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, L"\\Program Files\\Almanor");
  RegCloseKey(key);
  for (const wchar_t* path : {L"ControlPanel\\Notifications\\Reminders", L"ControlPanel\\Notifications\\Sounds"}) {
    size = sizeof(text);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, 0, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key, L"Wave", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, L"Alarm1");
    RegCloseKey(key);
  }
  // The platform defaults are already in place without a single journal entry being written for
  // them.
  EXPECT_TRUE(journal::Read().empty());
}

}  // namespace
}  // namespace pocket
