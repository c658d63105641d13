// A process answers repeated reads from what it read before while the store
// is unchanged: those answers must stay exactly what the store holds, after
// another process's write, a deleted key, or a transaction rolled back.
#include <ktmw32.h>
#include <windows.h>

#include <string>
#include <vector>

#include "store/store.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

constexpr const wchar_t* kPath = L"Software\\Reads";

// What a read answered: the call's result and, on success, the number.
struct Read {
  LONG result;
  DWORD number;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) { *out << "{" << read.result << ", " << read.number << "}"; }

constexpr Read Found(DWORD number) { return {ERROR_SUCCESS, number}; }
constexpr Read kMissing{ERROR_FILE_NOT_FOUND, 0};
constexpr Read kKeyGone{ERROR_KEY_DELETED, 0};

class RegistryReads : public testing::DeviceTest {
 protected:
  static HKEY Create(const wchar_t* path, HANDLE transaction = nullptr) {
    HKEY key = nullptr;
    LONG result = transaction ? RegCreateKeyTransactedW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key,
                                                        nullptr, transaction, nullptr)
                              : RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr);
    EXPECT_EQ(result, ERROR_SUCCESS);
    return key;
  }
  static LONG Set(HKEY key, const std::wstring& name, DWORD number) {
    return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  static Read Get(HKEY key, const std::wstring& name) {
    DWORD number = 0, size = sizeof number;
    LONG result = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
    return {result, result == ERROR_SUCCESS ? number : 0};
  }
  // As a reader opening the key afresh sees it.
  static Read GetFresh(const std::wstring& name) {
    HKEY key = nullptr;
    if (LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key)) return {result, 0};
    Read read = Get(key, name);
    RegCloseKey(key);
    return read;
  }
};

// Each change made by another process is seen by the very next read, through
// a key opened before it and through one opened after.
TEST_F(RegistryReads, AnotherProcessesWriteIsSeenAtOnce) {
  HKEY key = Create(kPath);
  ASSERT_EQ(Set(key, L"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, L"B", 2), ERROR_SUCCESS);
  EXPECT_EQ(Get(key, L"A"), Found(1));
  EXPECT_EQ(Get(key, L"C"), kMissing);
  struct Change {
    const char* command;
    const wchar_t* name;
    Read expected;
  };
  const Change changes[] = {
      {"reg set 'HKCU\\Software\\Reads' A --dword 5", L"A", Found(5)},
      {"reg delete 'HKCU\\Software\\Reads' B", L"B", kMissing},
      {"reg set 'HKCU\\Software\\Reads' C --dword 7", L"C", Found(7)},
      {"reg set 'HKCU\\Software\\Reads' c --dword 8", L"C", Found(8)},
  };
  for (const Change& change : changes) {
    EXPECT_EQ(Get(key, change.name), GetFresh(change.name)) << "before: " << change.command;
    ASSERT_EQ(Pocket(change.command), 0) << change.command;
    EXPECT_EQ(Get(key, change.name), change.expected) << change.command;
    EXPECT_EQ(GetFresh(change.name), change.expected) << change.command;
  }
  RegCloseKey(key);
}

// A key deleted by another process, and then by this one, is gone for every
// read that follows, whatever was read of it before.
TEST_F(RegistryReads, ADeletedKeyIsGoneForTheNextRead) {
  HKEY made = Create(L"Software\\Reads\\Other");
  ASSERT_EQ(Set(made, L"V", 1), ERROR_SUCCESS);
  RegCloseKey(made);
  RegCloseKey(Create(L"Software\\Reads\\Mine"));
  testing::Signal go, deleted;
  pid_t child = testing::StartChild([&] {
    if (!go.Wait()) return false;
    bool gone = RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Reads\\Other") == ERROR_SUCCESS;
    deleted.Raise();
    return gone;
  });
  HKEY other = nullptr, mine = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Reads\\Other", 0, KEY_READ, &other), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Reads\\Mine", 0, KEY_READ, &mine), ERROR_SUCCESS);
  EXPECT_EQ(Get(other, L"V"), Found(1));
  EXPECT_EQ(Get(other, L"W"), kMissing);
  EXPECT_EQ(Get(mine, L"V"), kMissing);
  go.Raise();
  ASSERT_TRUE(deleted.Wait());
  EXPECT_EQ(testing::WaitChild(child), 0);
  EXPECT_EQ(Get(other, L"V"), kKeyGone);
  EXPECT_EQ(Get(other, L"W"), kKeyGone);
  HKEY reopened = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Reads\\Other", 0, KEY_READ, &reopened), ERROR_FILE_NOT_FOUND);

  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Reads\\Mine"), ERROR_SUCCESS);
  EXPECT_EQ(Get(mine, L"V"), kKeyGone);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Reads\\Mine", 0, KEY_READ, &reopened), ERROR_FILE_NOT_FOUND);
  RegCloseKey(other);
  RegCloseKey(mine);
}

// After a commit, the keys read before it are gathered again together on the
// next read: each answers as the store holds it, whichever of them the commit
// changed, whether another process or this one committed.
TEST_F(RegistryReads, KeysReadAgainAfterACommitAnswerAsTheStoreDoes) {
  const std::wstring paths[] = {L"Software\\Reads\\K0", L"Software\\Reads\\K1", L"Software\\Reads\\K2"};
  std::vector<HKEY> keys;
  for (const std::wstring& path : paths) {
    keys.push_back(Create(path.c_str()));
    ASSERT_EQ(Set(keys.back(), L"V", static_cast<DWORD>(keys.size())), ERROR_SUCCESS);
  }
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Get(keys[i], L"V"), Found(static_cast<DWORD>(i + 1)));
  pid_t child = testing::StartChild([&] {
    HKEY key = nullptr;
    return RegOpenKeyExW(HKEY_CURRENT_USER, paths[1].c_str(), 0, 0, &key) == ERROR_SUCCESS &&
           Set(key, L"V", 12) == ERROR_SUCCESS && Set(key, L"W", 13) == ERROR_SUCCESS &&
           RegDeleteKeyW(HKEY_CURRENT_USER, paths[2].c_str()) == ERROR_SUCCESS;
  });
  ASSERT_EQ(testing::WaitChild(child), 0);
  const Read afterOther[][2] = {{Found(1), kMissing}, {Found(12), Found(13)}, {kKeyGone, kKeyGone}};
  for (size_t i = keys.size(); i-- > 0;) {
    EXPECT_EQ(Get(keys[i], L"V"), afterOther[i][0]) << i;
    EXPECT_EQ(Get(keys[i], L"W"), afterOther[i][1]) << i;
  }
  ASSERT_EQ(Set(keys[0], L"W", 20), ERROR_SUCCESS);
  EXPECT_EQ(Get(keys[1], L"W"), Found(13));
  EXPECT_EQ(Get(keys[0], L"W"), Found(20));
  EXPECT_EQ(Get(keys[0], L"V"), Found(1));
  for (HKEY key : keys) RegCloseKey(key);
}

// Writes seen inside a transaction are never answered once it is rolled
// back: neither a registry transaction's nor a store transaction's that plain
// writes joined.
TEST_F(RegistryReads, ARolledBackWriteIsNeverReadAgain) {
  HKEY key = Create(kPath);
  ASSERT_EQ(Set(key, L"A", 1), ERROR_SUCCESS);
  EXPECT_EQ(Get(key, L"A"), Found(1));

  HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  HKEY transacted = Create(kPath, transaction);
  ASSERT_EQ(Set(transacted, L"A", 2), ERROR_SUCCESS);
  ASSERT_EQ(Set(transacted, L"B", 3), ERROR_SUCCESS);
  EXPECT_EQ(Get(transacted, L"A"), Found(2));
  EXPECT_EQ(Get(key, L"A"), Found(1));
  ASSERT_TRUE(RollbackTransaction(transaction));
  RegCloseKey(transacted);
  CloseHandle(transaction);
  EXPECT_EQ(Get(key, L"A"), Found(1));
  EXPECT_EQ(Get(key, L"B"), kMissing);

  {
    store::Transaction joined(*store::Open());
    ASSERT_TRUE(joined.ok());
    ASSERT_EQ(Set(key, L"A", 4), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, L"B", 5), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, L"A"), Found(4));
    EXPECT_EQ(Get(key, L"B"), Found(5));
  }
  EXPECT_EQ(Get(key, L"A"), Found(1));
  EXPECT_EQ(Get(key, L"B"), kMissing);
  EXPECT_EQ(GetFresh(L"A"), Found(1));
  RegCloseKey(key);
}

// Keys too large to be read whole (many values, or one large value) answer
// every read as the store does, before and after another process's write.
TEST_F(RegistryReads, LargeKeysAnswerAsTheStoreDoes) {
  struct Shape {
    const char* key;
    int values;
    size_t largeBytes;
  };
  const Shape shapes[] = {{"Many", 300, 0}, {"Large", 3, 100 * 1024}, {"Small", 3, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.key);
    std::string path = std::string("Software\\") + shape.key;
    std::wstring widePath(path.begin(), path.end());
    HKEY key = Create(widePath.c_str());
    HANDLE batch = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    HKEY writing = Create(widePath.c_str(), batch);
    for (int i = 0; i < shape.values; ++i) Set(writing, L"V" + std::to_wstring(i), static_cast<DWORD>(i));
    std::vector<BYTE> large(shape.largeBytes, 0x5a);
    if (!large.empty())
      RegSetValueExW(writing, L"Large", 0, REG_BINARY, large.data(), static_cast<DWORD>(large.size()));
    ASSERT_TRUE(CommitTransaction(batch));
    RegCloseKey(writing);
    CloseHandle(batch);
    for (int i = shape.values - 1; i >= 0; --i)
      ASSERT_EQ(Get(key, L"V" + std::to_wstring(i)), Found(static_cast<DWORD>(i))) << i;
    EXPECT_EQ(Get(key, L"Missing"), kMissing);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Large", nullptr, nullptr, nullptr, &size),
              large.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
    EXPECT_EQ(size, large.size());
    ASSERT_EQ(Pocket("reg set 'HKCU\\" + path + "' V1 --dword 41"), 0);
    ASSERT_EQ(Pocket("reg set 'HKCU\\" + path + "' Missing --dword 42"), 0);
    EXPECT_EQ(Get(key, L"V1"), Found(41));
    EXPECT_EQ(Get(key, L"Missing"), Found(42));
    EXPECT_EQ(Get(key, L"V2"), Found(2));
    RegCloseKey(key);
  }
}

}  // namespace
}  // namespace pocket
