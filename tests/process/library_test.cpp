// Libraries loaded by name: where they are looked for, entry points, freeing,
// and the resources a library brings.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/module.h"
#include "process/programs.h"
#include "kernel/text.h"
#include "process_fixture.h"

namespace pocket::testing {
namespace {

class LibraryTest : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    ASSERT_TRUE(process::Install(L"\\Windows\\Probe.dll", BinaryPath("probe.so")));
  }
};

using Answer = int (*)();

TEST_F(LibraryTest, NamesFindTheInstalledLibrary) {
  for (const wchar_t* name : {L"Probe.dll", L"probe", L"\\Windows\\Probe.dll", L"\\windows\\PROBE.DLL"}) {
    HMODULE library = LoadLibraryW(name);
    ASSERT_NE(library, nullptr) << text::ToUtf8(name);
    auto answer = reinterpret_cast<Answer>(GetProcAddressW(library, L"ProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(FreeLibrary(library));
  }
}

struct MissingCase {
  const wchar_t* name;
  DWORD error;
};

TEST_F(LibraryTest, NamesLeavingTheDeviceOrNotInstalledLoadNothing) {
  // A library in the current directory is never taken.
  std::filesystem::current_path(device() / "fs");
  std::ofstream(device() / "fs" / "Stray.dll") << "not installed";
  const MissingCase cases[] = {
      {L"Stray.dll", ERROR_MOD_NOT_FOUND},
      {L"\\Program Files\\Probe.dll", ERROR_MOD_NOT_FOUND},
      {L"..\\bin\\probe.so", ERROR_ACCESS_DENIED},
      {L"/tmp/probe.so", ERROR_ACCESS_DENIED},
  };
  for (const MissingCase& c : cases) {
    EXPECT_EQ(LoadLibraryW(c.name), nullptr) << text::ToUtf8(c.name);
    EXPECT_EQ(GetLastError(), c.error) << text::ToUtf8(c.name);
  }
}

TEST_F(LibraryTest, EntryPointsAreFoundByNameOnly) {
  HMODULE library = LoadLibraryW(L"Probe.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(GetProcAddressW(library, L"NoSuchEntry"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetProcAddressW(library, reinterpret_cast<LPCWSTR>(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(library));
}

// The string a library's resources hold, "" when they cannot be read.
std::wstring ProbeString(HMODULE library) {
  wchar_t text[32] = L"";
  LoadStringW(library, 7, text, 32);
  return text;
}

TEST_F(LibraryTest, EachLoadIsFreedOnceAndTheModuleKeepsItsResourcesMeanwhile) {
  HMODULE first = LoadLibraryW(L"Probe.dll");
  HMODULE second = LoadLibraryW(L"Probe.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  module::Module* module = module::FromHandle(first);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->name, L"Probe.dll");
  EXPECT_NE(module::FromHandle(first), module::FromHandle(nullptr));
  EXPECT_EQ(ProbeString(first), L"probe string");
  EXPECT_TRUE(FreeLibrary(first));
  // One load still holds it: code and resources stay.
  EXPECT_NE(GetProcAddressW(second, L"ProbeAnswer"), nullptr);
  EXPECT_EQ(ProbeString(second), L"probe string");
  EXPECT_NE(FindResourceW(second, MAKEINTRESOURCEW(1), RT_STRING), nullptr);
  EXPECT_TRUE(FreeLibrary(second));
  // The last free takes them: a stale handle finds nothing, and says so.
  EXPECT_FALSE(FreeLibrary(second));
  EXPECT_EQ(GetProcAddressW(second, L"ProbeAnswer"), nullptr);
  EXPECT_EQ(ProbeString(second), L"");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(second, MAKEINTRESOURCEW(1), RT_STRING), nullptr);
}

// Loaded, freed and loaded again: the name finds the library loaded now,
// with its resources, and nothing while it is not loaded.
TEST_F(LibraryTest, TheNameFindsOnlyTheLoadedLibrary) {
  HMODULE first = LoadLibraryW(L"Probe.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetModuleHandleW(L"probe.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleW(L"Probe.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  HMODULE again = LoadLibraryW(L"Probe.dll");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetModuleHandleW(L"Probe.dll"), again);
  EXPECT_EQ(ProbeString(GetModuleHandleW(L"Probe.dll")), L"probe string");
  EXPECT_TRUE(FreeLibrary(again));
}

}  // namespace
}  // namespace pocket::testing
