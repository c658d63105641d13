// Starting device programs: refusals, command lines, handles, the table.
#include <shellapi.h>
#include <signal.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>

#include "process/process_table.h"
#include "kernel/text.h"
#include "process_fixture.h"

namespace pocket::testing {
namespace {

using ProcessStartTest = ProcessTest;

// One refused start: the path given to both start calls, the last error expected, and the reason
// journaled.
struct RefusedCase {
  const wchar_t* file;
  DWORD error;
  const char* reason;
};

// Where a path leads decides; nothing is started for any of these.
TEST_F(ProcessStartTest, PathsThatLeaveTheDeviceOrHoldNoProgramStartNothing) {
  // A link inside the device's \Windows to a host folder. A path through it reaches a real program
  // yet must count as outside the device.
  std::filesystem::create_symlink("/usr/bin", device() / "fs" / "Windows" / "host");
  const RefusedCase cases[] = {
      {L"..\\..\\..\\bin\\Almanor.exe", ERROR_ACCESS_DENIED, "outside the device"},
      {L"\\Program Files\\..\\..\\Almanor.exe", ERROR_ACCESS_DENIED, "outside the device"},
      {L"/usr/bin/true", ERROR_ACCESS_DENIED, "outside the device"},
      {L"C:\\Almanor.exe", ERROR_ACCESS_DENIED, "outside the device"},
      {L"\\Windows\\host\\true", ERROR_ACCESS_DENIED, "outside the device"},
      {L"\\Windows\\Missing.exe", ERROR_FILE_NOT_FOUND, "not found"},
      {L"Missing", ERROR_FILE_NOT_FOUND, "not found"},
      {L"\\Windows\\toolhelp.dll", ERROR_BAD_EXE_FORMAT, "not a program"},
  };
  // Each path is tried with ShellExecuteEx and then CreateProcessW, so each case gives two refusal
  // entries.
  for (const RefusedCase& c : cases) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = c.file;
    info.nShow = 5;
    // SEE_MASK_FLAG_NO_UI leaves the return value and last error as the only report of the
    // failure.
    EXPECT_FALSE(ShellExecuteEx(&info)) << text::ToUtf8(c.file);
    EXPECT_EQ(GetLastError(), c.error) << text::ToUtf8(c.file);
    PROCESS_INFORMATION pi{};
    EXPECT_FALSE(CreateProcessW(c.file, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), c.error);
  }
  std::vector<journal::Entry> refused = Entries("process.refused");
  // Two entries per case, in case order. The even ones, from ShellExecuteEx, are compared below.
  ASSERT_EQ(refused.size(), 2 * std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(refused[2 * i].fields["path"], text::ToUtf8(cases[i].file));
    EXPECT_EQ(refused[2 * i].fields["reason"], cases[i].reason);
  }
  EXPECT_TRUE(Entries("process.start").empty());
  EXPECT_TRUE(process::List().empty());
}

struct StartCase {
  const wchar_t* application;  // for CreateProcessW; nullptr: in the command line
  const wchar_t* commandLine;
  const char* path;
  const char* arguments;
  int code;
};

TEST_F(ProcessStartTest, CreateProcessPassesTheCommandLineAsTheProgramsOwn) {
  // A full path, a bare name given as the application, a program named by the command line's first
  // word, and a quoted path: the spaces after the program are dropped, but "exit  6" keeps its
  // inner two.
  const StartCase cases[] = {
      {L"\\Windows\\Probe.exe", L"exit 3", "\\Windows\\Probe.exe", "exit 3", 3},
      {L"Probe", L"exit 4", "\\Windows\\Probe.exe", "exit 4", 4},
      {nullptr, L"Probe.exe exit 5", "\\Windows\\Probe.exe", "exit 5", 5},
      {nullptr, L"\"\\Windows\\Probe.exe\"  exit  6", "\\Windows\\Probe.exe", "exit  6", 6},
  };
  for (const StartCase& c : cases) {
    // CreateProcessW takes a writable command line, so the literal is copied into a buffer first.
    std::wstring line = c.commandLine;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(c.application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    // The probe exits at once with the code from its arguments. Waiting on the handle before
    // reading the journal keeps the polls below short.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    std::optional<journal::Entry> start = WaitForEvent("process.start", pi.dwProcessId);
    std::optional<journal::Entry> exit = WaitForEvent("process.exit", pi.dwProcessId);
    ASSERT_TRUE(start && exit);
    // The program field is the file name alone, however the start named it.
    EXPECT_EQ(start->program, "Probe.exe");
    EXPECT_EQ(start->fields["path"], c.path);
    EXPECT_EQ(start->fields["arguments"], c.arguments);
    EXPECT_EQ(exit->fields["code"], c.code);
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_TRUE(CloseHandle(pi.hThread));
  }
}

TEST_F(ProcessStartTest, ShellExecuteStartsAProgramInAnyFolderAndHandsBackItsProcess) {
  InstallProbe(L"\\Program Files\\Almanor\\Almanor.exe");
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  // SEE_MASK_NOCLOSEPROCESS returns the process handle in hProcess, which is waited on and closed
  // below.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = L"\\Program Files\\Almanor\\Almanor.exe";
  info.lpParameters = L"wait";
  ASSERT_TRUE(ShellExecuteEx(&info));
  ASSERT_NE(info.hProcess, nullptr);
  // Listed from the moment the start returns, before the program has run a line.
  std::vector<process::ProcessEntry> running = process::List();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].path, "\\Program Files\\Almanor\\Almanor.exe");
  EXPECT_EQ(running[0].arguments, "wait");
  // An hInstApp above 32 means ShellExecute succeeded.
  EXPECT_GT(reinterpret_cast<intptr_t>(info.hInstApp), 32);
  // A zero timeout checks that the probe, started with "wait", is still running.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  std::optional<journal::Entry> start = WaitForEntry([](const journal::Entry& e) { return e.event == "process.start"; });
  ASSERT_TRUE(start);
  EXPECT_EQ(start->program, "Almanor.exe");
  EXPECT_EQ(start->fields["arguments"], "wait");
  EXPECT_EQ(process::List().size(), 1u);
  EXPECT_TRUE(TerminateProcess(info.hProcess, 0));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(info.hProcess));
}

TEST_F(ProcessStartTest, AProcessThatDiesLeavesNoEntry) {
  PROCESS_INFORMATION pi{};
  std::wstring line = L"wait";
  ASSERT_TRUE(CreateProcessW(L"Probe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  ASSERT_TRUE(WaitForEvent("process.start", pi.dwProcessId));
  ASSERT_EQ(process::List().size(), 1u);
  // SIGKILL gives the probe no chance to remove its own entry, so the table itself must drop it
  // once the process is gone.
  kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(process::List().empty());
  EXPECT_FALSE(process::Find(pi.dwProcessId));
}

TEST_F(ProcessStartTest, ThreadPriorityIsRecordedAndLowered) {
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
  // A priority the call refuses is not journaled, so the journal holds only the earlier lowering.
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 8));
  std::vector<journal::Entry> set = Entries("thread.priority");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].fields["priority"], THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace
}  // namespace pocket::testing
