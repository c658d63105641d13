/*
 * Checks CRegistry and the registry helpers on the test device. A read that fails leaves its
 * output untouched, and a read-only object opens keys but never creates or writes them. An
 * object's writes reach other readers and the journal only when flushed or when the object is
 * destroyed. A killed child process shows that unflushed writes are lost while flushed ones are
 * kept.
 */
#include <ALTools.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "kernel/journal.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

constexpr const wchar_t* kPrefs = L"Software\\Velmor\\Almanor4";

class RegistryWrapper : public testing::DeviceTest {
 protected:
  // What a fresh read-only reader sees, as the monitor reads.
  static bool Read(const wchar_t* path, const wchar_t* name, DWORD& number) {
    // Mode 1 opens read-only. Only the QueryValue result is returned and OpenKey's result is
    // ignored, so this acts as a separate reader with its own object.
    CRegistry reader(1);
    reader.OpenKey(HKEY_CURRENT_USER, path);
    return reader.QueryValue(name, number) == ERROR_SUCCESS;
  }
};

TEST_F(RegistryWrapper, ReadsFailWithoutTouchingTheOutputOnWrongTypeOrSize) {
  {
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, kPrefs);
    // Written in a scope of their own so the destructor saves them before the second object reads
    // them.
    ASSERT_EQ(registry.SetValue(L"Number", 7u), ERROR_SUCCESS);
    ASSERT_EQ(registry.SetValue(L"Text", L"0123456789"), ERROR_SUCCESS);
  }
  CRegistry registry;
  registry.OpenKey(HKEY_CURRENT_USER, kPrefs);
  DWORD number = 42;
  EXPECT_NE(registry.QueryValue(L"Text", number), ERROR_SUCCESS);
  EXPECT_NE(registry.QueryValue(L"Missing", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 42u);
  // Value names match regardless of case.
  EXPECT_EQ(registry.QueryValue(L"NUMBER", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 7u);

  struct Case {
    const wchar_t* name;
    DWORD size;  // what the caller passes
    bool read;
  };
  // The size is in characters and counts the terminator, so the ten-character text needs 11, and 0
  // means no bound. Failed reads leave the buffer all '#'.
  const Case cases[] = {
      {L"Number", 20, false},   // a DWORD is not text
      {L"Missing", 20, false},
      {L"Text", 10, false},     // no room for the terminator
      {L"Text", 11, true},
      {L"Text", 0, true},       // no bound
  };
  for (const Case& c : cases) {
    WCHAR buffer[20];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    LONG result = registry.QueryValue(c.name, buffer, c.size);
    EXPECT_EQ(result == ERROR_SUCCESS, c.read) << c.name << ' ' << c.size;
    EXPECT_EQ(std::wstring(buffer, 11), c.read ? std::wstring(L"0123456789", 11) : std::wstring(11, L'#'));
    // Only the first 11 characters may change; buffer[11] must stay '#' in every case.
    EXPECT_EQ(buffer[11], L'#') << "written past the value";
  }
  WCHAR tight[8] = {L'#'};
  // The array overload takes its bound from the array, 8 characters, which is too small for the
  // text, so the call returns ERROR_MORE_DATA and writes nothing.
  EXPECT_EQ(registry.QueryValue(L"Text", tight), ERROR_MORE_DATA);
  EXPECT_EQ(tight[0], L'#');
}

TEST_F(RegistryWrapper, ReadOnlyModeNeitherCreatesNorWrites) {
  CRegistry reader(1);
  // A read-only object does not create the missing key, as the raw RegOpenKeyExW call at the end
  // confirms.
  EXPECT_NE(reader.OpenKey(HKEY_CURRENT_USER, L"Software\\Absent"), ERROR_SUCCESS);
  EXPECT_NE(reader.SetValue(L"x", 1u), ERROR_SUCCESS);
  // An existing key opens read-only; reads then succeed while set and delete fail.
  EXPECT_EQ(reader.OpenKey(HKEY_CURRENT_USER, L"ControlPanel\\Notifications\\Reminders"), ERROR_SUCCESS);
  EXPECT_NE(reader.SetValue(L"Wave", L"Other"), ERROR_SUCCESS);
  EXPECT_NE(reader.DeleteValue(L"Wave"), ERROR_SUCCESS);
  WCHAR wave[101] = L"";
  EXPECT_EQ(reader.QueryValue(L"Wave", wave), ERROR_SUCCESS);
  EXPECT_STREQ(wave, L"Alarm1");
  HKEY absent = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Absent", 0, 0, &absent), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryWrapper, WritesOfOneObjectLandAtFlushAsOneSave) {
  // Cleared so that only this test's registry events are compared.
  journal::Clear();
  {
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, kPrefs);
    registry.SetValue(L"A", 1u);
    registry.OpenKey(HKEY_CURRENT_USER, (std::wstring(kPrefs) + L"\\CAV").c_str());
    registry.SetValue(L"B", 2u);
    // Deleting a value that was never written leaves no journal entry.
    registry.DeleteValue(L"NeverWritten");
    DWORD own = 0;
    EXPECT_EQ(registry.QueryValue(L"B", own), ERROR_SUCCESS) << "an object reads its own writes";
    EXPECT_FALSE(Read(kPrefs, L"A", own)) << "visible before the flush";
    // One flush saves the writes to both keys, A as well as B. Even so, the journal records a
    // single registry.flush, naming the key that was open at the time.
    EXPECT_EQ(registry.FlushKey(), ERROR_SUCCESS);
    EXPECT_TRUE(Read(kPrefs, L"A", own));
    registry.SetValue(L"C", 3u);  // after the flush: lands with the destructor
  }
  const std::string prefs = "HKEY_CURRENT_USER\\Software\\Velmor\\Almanor4";
  const std::pair<std::string, nlohmann::json> expected[] = {
      {"registry.set", {{"key", prefs}, {"value", "A"}, {"type", "REG_DWORD"}, {"data", 1}}},
      {"registry.set", {{"key", prefs + "\\CAV"}, {"value", "B"}, {"type", "REG_DWORD"}, {"data", 2}}},
      {"registry.flush", {{"key", prefs + "\\CAV"}}},
      {"registry.set", {{"key", prefs + "\\CAV"}, {"value", "C"}, {"type", "REG_DWORD"}, {"data", 3}}},
  };
  // The expected order is the sets as they were written, then the flush, then the set the
  // destructor saved, which has no flush entry of its own.
  auto entries = journal::Read();
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].event, expected[i].first) << i;
    EXPECT_EQ(entries[i].fields, expected[i].second) << i;
  }
}

TEST_F(RegistryWrapper, SaveKilledHalfWayLeavesTheRegistryAsItWas) {
  {
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, kPrefs);
    registry.SetValue(L"A", 1u);
  }
  // Both rounds kill the child with SIGKILL after its writes, so no destructor runs. Without a
  // flush, A must stay 1 and B must be absent; with a flush, A must read 10 and B must be present.
  for (bool flushed : {false, true}) {
    testing::Signal saved;
    pid_t child = testing::StartChild([&] {
      CRegistry registry;
      registry.OpenKey(HKEY_CURRENT_USER, kPrefs);
      registry.SetValue(L"A", 10u);
      registry.OpenKey(HKEY_CURRENT_USER, L"Software\\Velmor\\Almanor4\\TV");
      registry.SetValue(L"B", 20u);
      if (flushed) registry.FlushKey();
      // Raise tells the parent the writes are done, and pause keeps the child alive until it is
      // killed.
      saved.Raise();
      pause();
      return true;
    });
    ASSERT_TRUE(saved.Wait());
    kill(child, SIGKILL);
    testing::WaitChild(child);
    DWORD a = 0, b = 0;
    EXPECT_TRUE(Read(kPrefs, L"A", a));
    EXPECT_EQ(a, flushed ? 10u : 1u);
    EXPECT_EQ(Read(L"Software\\Velmor\\Almanor4\\TV", L"B", b), flushed);
  }
}

TEST_F(RegistryWrapper, GetFromRegistrySZLeavesTextOnFailure) {
  WCHAR folder[MAX_PATH] = L"unchanged";
  // A missing value returns false and leaves folder as it was.
  EXPECT_FALSE(GetFromRegistrySZ(HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Apps\\Velmor Almanor 4", L"Missing", folder));
  EXPECT_STREQ(folder, L"unchanged");
  EXPECT_TRUE(GetFromRegistrySZ(HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Apps\\Velmor Almanor 4", L"InstallDir", folder));
  EXPECT_STREQ(folder, L"\\Program Files\\Almanor");
}

TEST_F(RegistryWrapper, PlatformGenerationComesFromTheDeviceSetting) {
  EXPECT_TRUE(CeIsMerlin());
  {
    CRegistry registry;
    registry.OpenKey(HKEY_LOCAL_MACHINE, L"Platform");
    // Setting Platform\Merlin to 0 turns CeIsMerlin false, so CeIsMerlin reads its answer from
    // that value rather than returning a fixed result.
    registry.SetValue(L"Merlin", 0);
  }
  EXPECT_FALSE(CeIsMerlin());
}

}  // namespace
}  // namespace pocket
