// Platform calls on a damaged store: each fails with the platform's error
// code for it, never with "not found", "no more items", an empty answer or
// success.
#include <ktmw32.h>
#include <notify.h>
#include <windbase.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kernel/device.h"
#include "store/store.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

namespace fs = std::filesystem;

// Size of the leading block that the first damage leaves intact. For a 16384-byte store it zeroes
// the 12288 bytes from offset 4096.
constexpr int kPageSize = 4096;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening for both reading and writing neither creates nor truncates the file. The bytes overwrite
// it in place at offset, and the rest of the file stays as it was.
void Write(const fs::path& path, const std::string& bytes, int64_t offset = 0) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way of damaging the store file, with a name printed in failure messages.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

// Each leaves the device's files in place, so none reads as a new device.
const Damage kDamages[] = {
    {"every page after the first zeroed",
     [](const fs::path& store) { Write(store, std::string(fs::file_size(store) - kPageSize, '\0'), kPageSize); }},
    {"not a database", [](const fs::path& store) { Write(store, std::string(100, '\x01')); }},
    {"cut to 0 bytes", [](const fs::path& store) { fs::resize_file(store, 0); }},
    {"missing", [](const fs::path& store) { fs::remove(store); }},
};

class DamagedStore : public testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Creates Kept with a subkey Below, so Kept has a key to enumerate and to delete.
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kept\\Below", 0, nullptr, 0, 0, nullptr, &created,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(created);
    // kept_ is opened before any damage and stays open until TearDown. The calls therefore also
    // test a key that was open before the store was damaged.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kept", 0, 0, &kept_), ERROR_SUCCESS);
    // Gives Kept a value for the query, enumerate and delete calls to find.
    ASSERT_EQ(SetNumber(kept_, 1), ERROR_SUCCESS);
    // Creates a database Kept, held open in database_ with one record, for the object store calls
    // to seek, read, write and delete.
    ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(L"Kept"), 0, 0, nullptr), 0u);
    database_ = CeOpenDatabase(&databaseId_, const_cast<LPWSTR>(L"Kept"), 0, 0, nullptr);
    ASSERT_NE(database_, INVALID_HANDLE_VALUE);
    CEPROPVAL number{};
    number.propid = kNumber;
    // The value is zero-initialised, since only the property id matters; record_ receives the new
    // record's id.
    record_ = CeWriteRecordProps(database_, 0, 1, &number);
    ASSERT_NE(record_, 0u);
    // An existing registration for the get and clear calls to act on.
    registration_ = Register();
    ASSERT_NE(registration_, nullptr);
    store::Close();  // the last connection out folds the log into store.db
    // The snapshot is taken only after the close, so it holds everything set up above; Damage
    // restores from it.
    pristine_ = Bytes(device::StorePath());
  }
  void TearDown() override {
    RegCloseKey(kept_);
    CloseHandle(database_);
    DeviceTest::TearDown();
  }

  // The device as set up, then damaged.
  void Damage(const struct Damage& damage) const {
    // Closing first makes the next call meet the store as it is on disk after this damage.
    store::Close();
    // Each damage starts by restoring pristine_, and trunc recreates the file if the last damage
    // removed it. Every call therefore starts from the same bytes, whatever earlier calls or
    // damages did.
    std::ofstream(device::StorePath(), std::ios::binary | std::ios::trunc) << pristine_;
    damage.apply(device::StorePath());
  }

  // A sync-end event registration for Kept.exe, or null when the platform refuses it. SetUp needs
  // it to succeed, and the second test needs it to fail.
  static HANDLE Register() {
    CE_NOTIFICATION_TRIGGER trigger{};
    trigger.dwSize = sizeof(trigger);
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_SYNC_END;
    trigger.lpszApplication = const_cast<LPWSTR>(L"\\Windows\\Kept.exe");
    return CeSetUserNotificationEx(nullptr, &trigger, nullptr);
  }
  // Writes number as the DWORD Value of key and returns the ERROR_* result as is.
  static LONG SetNumber(HKEY key, DWORD number) {
    return RegSetValueExW(key, L"Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  }

  // Property id of the one property written to the record.
  static constexpr CEPROPID kNumber = 0x00020003;

 public:  // the call tables work on the fixture
  HKEY kept_ = nullptr;
  HANDLE database_ = INVALID_HANDLE_VALUE;
  CEOID databaseId_ = 0;
  CEOID record_ = 0;
  HANDLE registration_ = nullptr;
  std::string pristine_;
};

TEST_F(DamagedStore, RegistryCallsFailWithTheCorruptDatabaseError) {
  struct Call {
    const char* name;
    std::function<LONG(HKEY kept)> run;
  };
  // Each call gets the open Kept key. Those that do not use it open a path from HKEY_CURRENT_USER
  // instead, and one queries a value on the root itself.
  const Call calls[] = {
      {"RegOpenKeyExW",
       [](HKEY) {
         HKEY key = nullptr;
         return RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kept", 0, 0, &key);
       }},
      {"RegCreateKeyExW",
       [](HKEY) {
         HKEY key = nullptr;
         return RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\New", 0, nullptr, 0, 0, nullptr, &key, nullptr);
       }},
      {"RegQueryValueExW, a present value",
       [](HKEY kept) {
         DWORD number = 0, size = sizeof(number);
         return RegQueryValueExW(kept, L"Value", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
       }},
      {"RegQueryValueExW, a missing value",
       [](HKEY kept) { return RegQueryValueExW(kept, L"Missing", nullptr, nullptr, nullptr, nullptr); }},
      {"RegQueryValueExW under a root",
       [](HKEY) { return RegQueryValueExW(HKEY_CURRENT_USER, L"Missing", nullptr, nullptr, nullptr, nullptr); }},
      {"RegEnumKeyExW",
       [](HKEY kept) {
         WCHAR name[32];
         DWORD length = 32;
         // On an undamaged store, index 0 names Below, the only subkey.
         return RegEnumKeyExW(kept, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
       }},
      {"RegEnumValueW",
       [](HKEY kept) {
         WCHAR name[32];
         DWORD length = 32;
         // On an undamaged store, index 0 names Value, the one value SetUp wrote.
         return RegEnumValueW(kept, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
       }},
      {"RegSetValueExW", [](HKEY kept) { return SetNumber(kept, 2); }},
      {"RegDeleteValueW", [](HKEY kept) { return RegDeleteValueW(kept, L"Value"); }},
      {"RegDeleteKeyW", [](HKEY kept) { return RegDeleteKeyW(kept, L"Below"); }},
      {"CommitTransaction",
       [](HKEY) -> LONG {
         // Opens Kept inside a transaction and sets Value. The commit runs only if both steps
         // succeeded, so the code of the first failing step is the one returned.
         HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
         HKEY key = nullptr;
         LONG opened = RegCreateKeyTransactedW(HKEY_CURRENT_USER, L"Software\\Kept", 0, nullptr, 0, 0, nullptr, &key,
                                               nullptr, transaction, nullptr);
         LONG result = opened ? opened : SetNumber(key, 3);
         // CommitTransaction answers a BOOL, so a failure is turned into its GetLastError code for
         // the comparison.
         if (!result) result = CommitTransaction(transaction) ? ERROR_SUCCESS : static_cast<LONG>(GetLastError());
         RegCloseKey(key);
         CloseHandle(transaction);
         return result;
       }},
  };
  // Runs every call against every damage: 4 damages times 11 calls. Each pair gets a freshly
  // restored and damaged store.
  for (const struct Damage& damage : kDamages) {
    for (const Call& call : calls) {
      Damage(damage);
      EXPECT_EQ(call.run(kept_), ERROR_BADDB) << damage.name << ": " << call.name;
    }
  }
}

// The calls answer their failure value, and GetLastError the platform's
// code for a corrupt file.
TEST_F(DamagedStore, ObjectStoreAndNotificationCallsFailWithTheCorruptFileError) {
  struct Call {
    const char* name;
    std::function<bool(DamagedStore&)> failed;
  };
  // Each lambda answers whether the call returned its own failure value: INVALID_HANDLE_VALUE, 0,
  // FALSE or null.
  const Call calls[] = {
      {"CeOpenDatabase by name",
       [](DamagedStore&) {
         CEOID oid = 0;
         return CeOpenDatabase(&oid, const_cast<LPWSTR>(L"Kept"), 0, 0, nullptr) == INVALID_HANDLE_VALUE;
       }},
      {"CeOpenDatabase by identifier",
       [](DamagedStore& t) {
         CEOID oid = t.databaseId_;
         // A null name makes CeOpenDatabase open the database by the id in oid.
         return CeOpenDatabase(&oid, nullptr, 0, 0, nullptr) == INVALID_HANDLE_VALUE;
       }},
      {"CeCreateDatabase",
       [](DamagedStore&) { return CeCreateDatabase(const_cast<LPWSTR>(L"New"), 0, 0, nullptr) == 0; }},
      {"CeSeekDatabase to the beginning",
       [](DamagedStore& t) { return CeSeekDatabase(t.database_, CEDB_SEEK_BEGINNING, 0, nullptr) == 0; }},
      {"CeSeekDatabase to the record",
       [](DamagedStore& t) { return CeSeekDatabase(t.database_, CEDB_SEEK_CEOID, t.record_, nullptr) == 0; }},
      {"CeReadRecordProps",
       [](DamagedStore& t) {
         WORD count = 0;
         LPBYTE buffer = nullptr;
         DWORD size = 0;
         // With CEDB_ALLOWREALLOC the call may allocate the buffer; LocalFree releases it, and a
         // null buffer is also accepted.
         CEOID read = CeReadRecordProps(t.database_, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
         LocalFree(buffer);
         return read == 0;
       }},
      {"CeWriteRecordProps",
       [](DamagedStore& t) {
         CEPROPVAL number{};
         number.propid = kNumber;
         return CeWriteRecordProps(t.database_, t.record_, 1, &number) == 0;
       }},
      {"CeDeleteRecord", [](DamagedStore& t) { return !CeDeleteRecord(t.database_, t.record_); }},
      {"CeDeleteDatabase", [](DamagedStore& t) { return !CeDeleteDatabase(t.databaseId_); }},
      {"CeSetUserNotificationEx, a new registration", [](DamagedStore&) { return Register() == nullptr; }},
      {"CeGetUserNotification",
       [](DamagedStore& t) {
         DWORD needed = 0;
         return !CeGetUserNotification(t.registration_, 0, &needed, nullptr);
       }},
      {"CeClearUserNotification", [](DamagedStore& t) { return !CeClearUserNotification(t.registration_); }},
      {"CeHandleAppNotifications",
       [](DamagedStore&) { return !CeHandleAppNotifications(const_cast<LPWSTR>(L"\\Windows\\Kept.exe")); }},
      {"CeRunAppAtEvent",
       [](DamagedStore&) {
         return !CeRunAppAtEvent(const_cast<LPWSTR>(L"\\Windows\\Kept.exe"), NOTIFICATION_EVENT_SYNC_END);
       }},
  };
  // 4 damages times 14 calls, each pair from a freshly restored and damaged store.
  for (const struct Damage& damage : kDamages) {
    for (const Call& call : calls) {
      Damage(damage);
      // Cleared before each call, so an error left by an earlier call cannot satisfy the check
      // below.
      SetLastError(ERROR_SUCCESS);
      EXPECT_TRUE(call.failed(*this)) << damage.name << ": " << call.name;
      // A case passes only when the call fails and also sets ERROR_FILE_CORRUPT; a failure with
      // another code, or the code without a failure, fails the case.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_CORRUPT)) << damage.name << ": " << call.name;
    }
  }
}

}  // namespace
}  // namespace pocket
