// The tab launcher run on a device whose main application is stopped, in
// the background or in front, or only half there (a window without its
// mutex, a mutex without its window): what it wrote, sent and started, in
// the order the journal shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <Almanor.h>

#include <cstdio>
#include <string>
#include <vector>

#include "process_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

enum class Device {
  Stopped,       // the main application is not running
  NoInstallDir,  // not running, and its InstallDir is gone
  LongInstallDir,  // not running, its InstallDir too long for the program's path
  Background,    // running, another program's window in front
  Front,         // running and in front
  WindowOnly,    // a window of its class and title, no mutex
  MutexOnly,     // its mutex held, no window
};

struct LaunchCase {
  const char* name;
  const wchar_t* commandLine;
  Device device;
  // What the launcher journalled besides its own start and exit, in order:
  // "set DefaultTab=N", "flush", "send MESSAGE lparam=WINDOW" (WINDOW is
  // "main", "other" or "0"), "refused PATH".
  std::vector<std::string> done;
  int openedTab;  // the tab the started main application opened; -1: none started
};

const LaunchCase kCases[] = {
    {"StoppedStartsOnTheTab", L"3", Device::Stopped, {"set DefaultTab=1", "flush"}, 1},
    {"StoppedOneGivesMinusOne", L"1", Device::Stopped, {"set DefaultTab=4294967295", "flush"}, 0},
    {"StoppedTwoGivesZero", L"2", Device::Stopped, {"set DefaultTab=0", "flush"}, 0},
    {"StoppedDigitsThenLetters", L"12abc", Device::Stopped, {"set DefaultTab=10", "flush"}, 0},
    // Held at the largest 32-bit signed number: no overflow.
    {"StoppedNumberBeyond32Bits", L"99999999999", Device::Stopped, {"set DefaultTab=2147483645", "flush"}, 0},
    {"StoppedMinus", L"-3", Device::Stopped, {}, -1},
    {"StoppedLeadingBlank", L" 3", Device::Stopped, {}, -1},
    {"StoppedZero", L"0", Device::Stopped, {}, -1},
    {"StoppedEmpty", L"", Device::Stopped, {}, -1},
    {"InstallDirMissingStartsFromTheRoot", L"3", Device::NoInstallDir,
     {"set DefaultTab=1", "flush", "refused \\Almanor.exe"}, -1},
    // A cut path would start something else: nothing is written or started.
    {"InstallDirTooLongForThePathStartsNothing", L"3", Device::LongInstallDir, {}, -1},
    {"BackgroundComesToFrontThenTab", L"3", Device::Background,
     {"send 0x801A lparam=0", "send 0x8003 lparam=other"}, -1},
    {"FrontTabOnly", L"3", Device::Front, {"send 0x8003 lparam=main"}, -1},
    {"FrontDigitsThenLetters", L"12abc", Device::Front, {"send 0x800C lparam=main"}, -1},
    {"FrontMinus", L"-3", Device::Front, {}, -1},
    {"FrontZero", L"0", Device::Front, {}, -1},
    // 0x8000 + 4294934544 taken modulo 2^32 would be WM_CLOSE.
    {"FrontNumberBeyond32Bits", L"4294934544", Device::Front, {"send 0x80007FFF lparam=main"}, -1},
    {"WindowWithoutMutexCountsAsRunning", L"3", Device::WindowOnly, {"send 0x8003 lparam=main"}, -1},
    {"MutexWithoutWindowDoesNothing", L"3", Device::MutexOnly, {}, -1},
};

class TabLauncherTest : public ProcessTest, public ::testing::WithParamInterface<LaunchCase> {
 protected:
  // Starts a device program and waits for the journal entry that says it is ready.
  void Start(const wchar_t* path, const wchar_t* commandLine, const char* readyEvent) {
    std::wstring line = commandLine;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(path, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    ASSERT_TRUE(WaitForEvent(readyEvent, pi.dwProcessId)) << readyEvent;
  }

  void WaitForForeground(const wchar_t* windowClass, const wchar_t* title) {
    ASSERT_TRUE(WaitForEntry([&](const journal::Entry&) {
      HWND window = FindWindowW(windowClass, title);
      return window && GetForegroundWindow() == window;
    }));
  }

  void Prepare(Device device) {
    switch (device) {
      case Device::Stopped:
        return;
      case Device::NoInstallDir: {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ALMANOR_INSTALL_KEY, 0, 0, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegDeleteValueW(key, ALMANOR_INSTALL_VALUE), ERROR_SUCCESS);
        RegCloseKey(key);
        return;
      }
      case Device::LongInstallDir: {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ALMANOR_INSTALL_KEY, 0, 0, &key), ERROR_SUCCESS);
        const std::wstring folder = L"\\" + std::wstring(254, L'A');
        ASSERT_EQ(RegSetValueExW(key, ALMANOR_INSTALL_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        return;
      }
      case Device::Background:
        Start(L"\\Program Files\\Almanor\\Almanor.exe", L"", "almanor.start");
        Start(L"\\Windows\\Probe.exe", L"window Other Other", "probe.window");
        WaitForForeground(L"Other", L"Other");
        return;
      case Device::Front:
        Start(L"\\Program Files\\Almanor\\Almanor.exe", L"", "almanor.start");
        WaitForForeground(ALMANOR_CLASS, ALMANOR_TITLE);
        return;
      case Device::WindowOnly:
        Start(L"\\Windows\\Probe.exe", L"window " ALMANOR_CLASS L" " ALMANOR_TITLE, "probe.window");
        return;
      case Device::MutexOnly:
        Start(L"\\Windows\\Probe.exe", L"hold " ALMANOR_MUTEX, "probe.mutex");
        return;
    }
  }

  // Runs the launcher to its end; its exit code as journalled.
  int Launch(const wchar_t* commandLine) {
    std::wstring line = commandLine;
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcessW(L"\\Windows\\ALTabLauncher.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    std::optional<journal::Entry> exit = WaitForEvent("process.exit", pi.dwProcessId);
    return exit ? exit->fields["code"].get<int>() : -1;
  }

  static std::string WindowName(int64_t handle) {
    if (handle == 0) return "0";
    if (handle == reinterpret_cast<int64_t>(FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE))) return "main";
    if (handle == reinterpret_cast<int64_t>(FindWindowW(L"Other", L"Other"))) return "other";
    return "unknown";
  }

  static std::vector<std::string> LauncherDid() {
    std::vector<std::string> done;
    for (const journal::Entry& e : journal::Read()) {
      if (e.program != "ALTabLauncher.exe" || e.event == "process.start" || e.event == "process.exit") continue;
      if (e.event == "registry.set") {
        done.push_back("set " + e.fields["value"].get<std::string>() + "=" + e.fields["data"].dump());
      } else if (e.event == "registry.flush") {
        done.push_back("flush");
      } else if (e.event == "message.send") {
        char message[16];
        std::snprintf(message, sizeof message, "0x%X", e.fields["message"].get<unsigned>());
        done.push_back(std::string("send ") + message + " lparam=" + WindowName(e.fields["lparam"].get<int64_t>()));
      } else if (e.event == "process.refused") {
        done.push_back("refused " + e.fields["path"].get<std::string>());
      } else {
        done.push_back(e.event);
      }
    }
    return done;
  }
};

TEST_P(TabLauncherTest, DoesWhatTheDeviceCallsFor) {
  const LaunchCase& c = GetParam();
  Prepare(c.device);
  journal::Clear();
  EXPECT_EQ(Launch(c.commandLine), 0);
  EXPECT_EQ(LauncherDid(), c.done);
  if (c.openedTab < 0) return;
  // Started from the install folder, it found DefaultTab already committed.
  std::optional<journal::Entry> start = WaitForEntry([](const journal::Entry& e) {
    return e.event == "process.start" && e.program == "Almanor.exe";
  });
  ASSERT_TRUE(start);
  EXPECT_EQ(start->fields["path"], "\\Program Files\\Almanor\\Almanor.exe");
  std::optional<journal::Entry> opened = WaitForEvent("almanor.start", start->pid);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->fields["tab"], c.openedTab);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabLauncherTest, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace pocket::testing
