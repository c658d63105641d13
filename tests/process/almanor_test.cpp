// The stand-in main application and the windows of other processes: found
// by class and title, sent messages, closed; one instance at a time.
#include <signal.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "Almanor.h"
#include "process/process_table.h"
#include "process/programs.h"
#include "process_fixture.h"

namespace pocket::testing {
namespace {

// Adds helpers that start the application, wait for its window and pull its message traffic out of
// the journal it shares with the device.
class AlmanorTest : public ProcessTest {
 protected:
  // Starts Almanor.exe and waits until it has its window.
  int64_t StartAlmanor() {
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcessW(L"\\Program Files\\Almanor\\Almanor.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, nullptr, &pi));
    // Waiting for that process's own start event means later FindWindowW calls and sends see a
    // ready window. The handles are closed because callers use only the pid.
    EXPECT_TRUE(WaitForEvent("almanor.start", pi.dwProcessId));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return pi.dwProcessId;
  }

  HWND FindAlmanor() {
    HWND found = nullptr;
    // The predicate ignores the entry and re-runs FindWindowW each time it is called, leaving the
    // last result in found.
    WaitForEntry([&](const journal::Entry&) { return (found = FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE)) != nullptr; });
    return found;
  }

  // (event, message) of the sends to and the receipts of the main application.
  std::vector<std::pair<std::string, unsigned>> Messages() {
    std::vector<std::pair<std::string, unsigned>> messages;
    // Entries keep journal order, so the list shows whether each receipt follows its send.
    for (const journal::Entry& e : journal::Read())
      if (e.event == "message.send" || e.event == "almanor.message")
        messages.emplace_back(e.event, e.fields["message"].get<unsigned>());
    return messages;
  }
};

TEST_F(AlmanorTest, AnotherProcessFindsItsWindowSendsFrontTabAndCloseInOrder) {
  int64_t pid = StartAlmanor();
  HWND window = FindAlmanor();
  ASSERT_NE(window, nullptr);
  HWND before = GetForegroundWindow();
  EXPECT_EQ(before, window);  // its window came to the front when it started
  EXPECT_EQ(SendMessageW(window, ALMANOR_MSG_FRONT, 0, 0), 0);
  // The foreground window handle goes in lparam so the journal can show that it passed through
  // unchanged.
  EXPECT_EQ(SendMessageW(window, ALMANOR_MSG_TAB(3), 0, reinterpret_cast<LPARAM>(before)), 0);
  SendMessageW(window, WM_CLOSE, 0, 0);
  std::optional<journal::Entry> exit = WaitForEvent("process.exit", pid);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->fields["code"], 0);

  // SendMessageW waits for the receiver, so each send is followed by its receipt before the next
  // send is logged.
  const std::vector<std::pair<std::string, unsigned>> expected = {
      {"message.send", 0x801A}, {"almanor.message", 0x801A}, {"message.send", 0x8003},
      {"almanor.message", 0x8003}, {"message.send", WM_CLOSE}, {"almanor.message", WM_CLOSE},
  };
  EXPECT_EQ(Messages(), expected);
  std::vector<journal::Entry> sends = Entries("message.send");
  // Index 1 is the tab send, the second of the three sends.
  EXPECT_EQ(sends[1].fields["to_class"], "CeWnd:Almanor:4");
  EXPECT_EQ(sends[1].fields["to_title"], "Almanor:4");
  EXPECT_EQ(sends[1].fields["lparam"], reinterpret_cast<LPARAM>(before));

  // Once the process table is empty the old handle is stale: sending to it returns 0 and sets
  // ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_TRUE(WaitForEntry([](const journal::Entry&) { return process::List().empty(); }));
  EXPECT_EQ(FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE), nullptr);
  EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(AlmanorTest, ASecondStartHandsOverToTheFirstAndEnds) {
  int64_t first = StartAlmanor();
  ASSERT_NE(FindAlmanor(), nullptr);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(L"\\Program Files\\Almanor\\Almanor.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, &pi));
  // The second instance must end on its own within 10 seconds without logging a start of its own.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  std::vector<process::ProcessEntry> running = process::List();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].pid, first);
  EXPECT_EQ(Entries("almanor.start").size(), 1u);
  // The hand-over brought the first one to the front, in the first process.
  std::vector<journal::Entry> fronts = Entries("window.foreground");
  ASSERT_FALSE(fronts.empty());
  EXPECT_EQ(fronts.back().pid, first);
  EXPECT_EQ(fronts.back().fields["title"], "Almanor:4");
}

TEST_F(AlmanorTest, AKilledApplicationLeavesNoWindowNoMutexNoEntry) {
  int64_t pid = StartAlmanor();
  ASSERT_NE(FindAlmanor(), nullptr);
  // SIGKILL gives the application no chance to clean up, so its window, its foreground place and
  // its mutex must still go with the process.
  kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(WaitForEntry([](const journal::Entry&) { return process::List().empty(); }));
  EXPECT_EQ(FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  HANDLE mutex = CreateMutexW(nullptr, TRUE, ALMANOR_MUTEX);
  // ERROR_SUCCESS rather than ERROR_ALREADY_EXISTS shows that the name was free.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(mutex);
}

TEST_F(AlmanorTest, FirstStartWritesTheTabNamesAndOpensDefaultTab) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ALMANOR_PREFS_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD tab = 2;
  // This is written before the start, so the application reads 2 as its default tab and reports it
  // in its start entry.
  RegSetValueExW(key, ALMANOR_DEFAULT_TAB, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&tab), sizeof tab);
  int64_t pid = StartAlmanor();
  std::optional<journal::Entry> start = WaitForEvent("almanor.start", pid);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->fields["tab"], 2);
  wchar_t tabs[256] = {};
  DWORD size = sizeof tabs, type = 0;
  ASSERT_EQ(RegQueryValueExW(key, ALMANOR_TABS, nullptr, &type, reinterpret_cast<BYTE*>(tabs), &size), ERROR_SUCCESS);
  // The five names are joined by U+2026, with no trailing separator.
  EXPECT_STREQ(tabs, L"Calendar\u2026Tasks\u2026Contacts\u2026Notes\u2026Search");
  RegCloseKey(key);
}

TEST_F(AlmanorTest, PocketStopClosesItsWindow) {
  int64_t pid = StartAlmanor();
  ASSERT_NE(FindAlmanor(), nullptr);
  ASSERT_EQ(Pocket("stop " + std::to_string(pid)), 0);
  std::optional<journal::Entry> exit = WaitForEvent("process.exit", pid);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->fields["code"], 0);
  // Only the receipt is expected: the stop produces no message.send entry.
  EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, unsigned>>{{"almanor.message", WM_CLOSE}}));
}

TEST_F(AlmanorTest, AScriptedCloseEndsItWithExitCodeZero) {
  const std::filesystem::path script = device() / "close.script";
  std::ofstream(script) << "close\n";
  std::string err;
  // The script's single close command must end the run with exit status 0 and nothing on stderr.
  EXPECT_EQ(Pocket("run --headless --virtual-time --script '" + script.string() +
                       "' '\\Program Files\\Almanor\\Almanor.exe'",
                   nullptr, &err),
            0)
      << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, unsigned>>{{"almanor.message", WM_CLOSE}}));
}

}  // namespace
}  // namespace pocket::testing
