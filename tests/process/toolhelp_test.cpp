// The tool-help library walks the device's processes as the monitor does.
#include <signal.h>
#include <tlhelp32.h>
#include <windows.h>

#include <set>

#include "process_fixture.h"

namespace pocket::testing {
namespace {

// Walk and Start are independent helpers: Walk loads the tool-help library afresh on every call
// and frees it before returning, while Start leaves the launched program running and keeps only
// its process id.
class ToolhelpTest : public ProcessTest {
 protected:
  // The bare names a walk with the handheld's entry size reports.
  std::multiset<std::wstring> Walk() {
    std::multiset<std::wstring> names;
    HMODULE library = LoadLibraryW(L"toolhelp.dll");
    EXPECT_NE(library, nullptr);
    if (!library) return names;
    // The three entry points are looked up by their plain names here, while
    // OnlyProcessSnapshotsAndKnownEntrySizes asks for Process32FirstW.
    auto snapshotOf = reinterpret_cast<PFN_CreateToolhelp32Snapshot>(GetProcAddressW(library, L"CreateToolhelp32Snapshot"));
    auto first = reinterpret_cast<PFN_Process32First>(GetProcAddressW(library, L"Process32First"));
    auto next = reinterpret_cast<PFN_Process32Next>(GetProcAddressW(library, L"Process32Next"));
    EXPECT_TRUE(snapshotOf && first && next);
    HANDLE snapshot = snapshotOf(TH32CS_SNAPPROCESS, 0);
    EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32W entry{};
    entry.dwSize = 564;
    // A multiset keeps repeated names, so two live processes of one executable would both count;
    // the loop ends on the first FALSE from either call.
    for (BOOL more = first(snapshot, &entry); more; more = next(snapshot, &entry)) names.insert(entry.szExeFile);
    // ERROR_NO_MORE_FILES marks a walk that reached its end, as opposed to one that failed partway
    // through.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(CloseHandle(snapshot));
    EXPECT_TRUE(FreeLibrary(library));
    return names;
  }

  // The command line sits in a writable std::wstring because CreateProcessW takes a mutable
  // buffer; both handles are closed only after the "process.start" event for the new process id
  // has arrived.
  DWORD Start(const wchar_t* program) {
    PROCESS_INFORMATION pi{};
    std::wstring line = L"wait";
    EXPECT_TRUE(CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_TRUE(WaitForEvent("process.start", pi.dwProcessId));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return pi.dwProcessId;
  }
};

TEST_F(ToolhelpTest, TheSnapshotHoldsEveryLiveDeviceProcessByName) {
  InstallProbe(L"\\Windows\\Tocsinor.exe");
  EXPECT_TRUE(Walk().empty());
  DWORD tocsinor = Start(L"Tocsinor.exe");
  Start(L"Probe.exe");
  EXPECT_EQ(Walk(), (std::multiset<std::wstring>{L"Probe.exe", L"Tocsinor.exe"}));
  kill(static_cast<pid_t>(tocsinor), SIGKILL);
  // The predicate ignores the entry it is given and walks again, so the wait ends once the killed
  // process has left the snapshot.
  ASSERT_TRUE(WaitForEntry([&](const journal::Entry&) { return Walk().count(L"Tocsinor.exe") == 0; }));
  EXPECT_EQ(Walk(), (std::multiset<std::wstring>{L"Probe.exe"}));
}

TEST_F(ToolhelpTest, OnlyProcessSnapshotsAndKnownEntrySizes) {
  HMODULE library = LoadLibraryW(L"toolhelp");
  ASSERT_NE(library, nullptr);
  auto snapshotOf = reinterpret_cast<PFN_CreateToolhelp32Snapshot>(GetProcAddressW(library, L"CreateToolhelp32Snapshot"));
  auto first = reinterpret_cast<PFN_Process32First>(GetProcAddressW(library, L"Process32FirstW"));
  // A snapshot of any kind other than processes is refused outright with INVALID_HANDLE_VALUE.
  EXPECT_EQ(snapshotOf(0x8 /* modules */, 0), INVALID_HANDLE_VALUE);
  HANDLE snapshot = snapshotOf(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  // An entry size the library does not know makes the first call fail with
  // ERROR_INVALID_PARAMETER.
  entry.dwSize = 100;
  EXPECT_FALSE(first(snapshot, &entry));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(snapshot);
  FreeLibrary(library);
}

}  // namespace
}  // namespace pocket::testing
