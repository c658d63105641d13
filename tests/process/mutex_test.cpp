// Named mutexes across the device's processes.
#include <signal.h>
#include <windows.h>

#include "process_fixture.h"

namespace pocket::testing {
namespace {

using MutexTest = ProcessTest;

TEST_F(MutexTest, ANameExistsWhileAnyHandleIsOpenInThisProcess) {
  HANDLE first = CreateMutexW(nullptr, TRUE, L"Almanor3Mutex");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // A second create of the same name, even in the owning thread, returns a handle and sets
  // ERROR_ALREADY_EXISTS.
  HANDLE second = CreateMutexW(nullptr, TRUE, L"Almanor3Mutex");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(ReleaseMutex(second));  // the existing mutex was not taken over
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(CloseHandle(second));
  // With both handles closed the name is gone, so it is created afresh.
  HANDLE again = CreateMutexW(nullptr, TRUE, L"Almanor3Mutex");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(CloseHandle(again));
  // Names are matched exactly.
  HANDLE other = CreateMutexW(nullptr, FALSE, L"almanor3mutex");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(CloseHandle(other));
}

TEST_F(MutexTest, AnotherProcessHoldsTheNameUntilItDies) {
  PROCESS_INFORMATION pi{};
  std::wstring line = L"hold Almanor3Mutex";
  ASSERT_TRUE(CreateProcessW(L"Probe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  // Waiting for the probe's own report guarantees that it holds the name before this process tries
  // it.
  std::optional<journal::Entry> held = WaitForEvent("probe.mutex", pi.dwProcessId);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->fields["error"], ERROR_SUCCESS);

  HANDLE mine = CreateMutexW(nullptr, TRUE, L"Almanor3Mutex");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // This handle is closed here so that it does not keep the name alive after the probe dies.
  EXPECT_TRUE(CloseHandle(mine));

  kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  // After the kill the name is free again and this process owns the new mutex, so ReleaseMutex
  // succeeds.
  mine = CreateMutexW(nullptr, TRUE, L"Almanor3Mutex");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(ReleaseMutex(mine));
  EXPECT_TRUE(CloseHandle(mine));
}

TEST_F(MutexTest, TheHolderSeesAnotherProcessesName) {
  // The mutex is taken first, before the probe starts.
  HANDLE mine = CreateMutexW(nullptr, TRUE, L"Shared");
  ASSERT_NE(mine, nullptr);
  PROCESS_INFORMATION pi{};
  std::wstring line = L"hold Shared";
  ASSERT_TRUE(CreateProcessW(L"Probe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  std::optional<journal::Entry> held = WaitForEvent("probe.mutex", pi.dwProcessId);
  ASSERT_TRUE(held);
  // The probe sees this process's name, so names are shared in both directions between processes.
  EXPECT_EQ(held->fields["error"], ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(CloseHandle(mine));
}

}  // namespace
}  // namespace pocket::testing
