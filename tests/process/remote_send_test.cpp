// Sending to a window of another process: the receiver's answer, or no
// answer at once when it dies; SendMessageTimeoutW for receivers that hang.
#include <windows.h>

#include "probe_window.h"
#include "process_fixture.h"

namespace pocket::testing {
namespace {

LRESULT CALLBACK EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PROBE_ECHO) return static_cast<LRESULT>(wParam) + 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

class RemoteSendTest : public ProcessTest {
 protected:
  // Starts the probe with its window; the window, or null.
  HWND StartProbeWindow(PROCESS_INFORMATION& pi) {
    std::wstring line = L"window ProbeWindow probe";
    EXPECT_TRUE(CreateProcessW(L"Probe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    if (!WaitForEvent("probe.window", pi.dwProcessId)) return nullptr;
    return FindWindowW(L"ProbeWindow", L"probe");
  }

  // A window of this process that answers PROBE_ECHO.
  HWND OwnWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = EchoProc;
    wc.lpszClassName = L"EchoWindow";
    RegisterClassW(&wc);
    return CreateWindowW(L"EchoWindow", L"echo", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(RemoteSendTest, AReceiverThatDiesHandlingTheMessageReleasesTheSenderWithNoAnswer) {
  struct Case {
    const char* call;
    LRESULT (*send)(HWND window);
  } const cases[] = {
      {"SendMessageW", [](HWND window) { return SendMessageW(window, PROBE_DIE, 0, 0); }},
      {"SendMessageTimeoutW", [](HWND window) {
         DWORD_PTR answer = 7;
         LRESULT sent = SendMessageTimeoutW(window, PROBE_DIE, 0, 0, SMTO_NORMAL | SMTO_ERRORONEXIT, 60000, &answer);
         EXPECT_EQ(answer, 0u);
         return sent;
       }},
  };
  for (const Case& c : cases) {
    PROCESS_INFORMATION pi{};
    HWND probe = StartProbeWindow(pi);
    ASSERT_NE(probe, nullptr) << c.call;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(c.send(probe), 0) << c.call;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << c.call;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0) << c.call;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
}

TEST_F(RemoteSendTest, AHungReceiverTimesOutWithEveryWaitingFlag) {
  PROCESS_INFORMATION pi{};
  HWND probe = StartProbeWindow(pi);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(SendMessageTimeoutW(probe, PROBE_HANG, 0, 0, SMTO_NORMAL, 0, nullptr), 0);  // no time to answer
  struct Case {
    UINT flags;
    UINT timeout;
  } const cases[] = {
      {SMTO_NORMAL, 300},
      {SMTO_BLOCK, 300},
      {SMTO_NOTIMEOUTIFNOTHUNG, 300},  // runs until the receiver counts as hung
      {SMTO_ABORTIFHUNG, 600000},      // gives up once it counts as hung, long before the timeout
  };
  for (const Case& c : cases) {
    DWORD_PTR answer = 7;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SendMessageTimeoutW(probe, PROBE_ECHO, 1, 0, c.flags, c.timeout, &answer), 0) << c.flags;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT)) << c.flags;
    EXPECT_EQ(answer, 0u) << c.flags;
  }
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

// While it waits, a normal sender answers what the receiver sends back; a
// blocking one does not, so the receiver's question and then its answer
// come too late. Answering a sender that gave up harms neither process.
TEST_F(RemoteSendTest, ANormalSenderAnswersTheReceiverMeanwhileABlockingOneDoesNot) {
  HWND own = OwnWindow();
  ASSERT_NE(own, nullptr);
  PROCESS_INFORMATION pi{};
  HWND probe = StartProbeWindow(pi);
  ASSERT_NE(probe, nullptr);
  const LPARAM back = reinterpret_cast<LPARAM>(own);
  struct Case {
    UINT flags;
    LRESULT returned;
    DWORD_PTR answer;
    DWORD error;
  } const cases[] = {
      {SMTO_NORMAL, TRUE, 42, ERROR_SUCCESS},
      {SMTO_BLOCK, 0, 0, ERROR_TIMEOUT},
      {SMTO_NORMAL, TRUE, 42, ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    DWORD_PTR answer = 7;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SendMessageTimeoutW(probe, PROBE_ASK_BACK, 41, back, c.flags, c.flags == SMTO_BLOCK ? 500 : 30000,
                                  &answer),
              c.returned)
        << c.flags;
    EXPECT_EQ(answer, c.answer) << c.flags;
    EXPECT_EQ(GetLastError(), c.error) << c.flags;
  }
  EXPECT_EQ(SendMessageW(probe, PROBE_ECHO, 1, 0), 2);
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(own, PROBE_ECHO, 5, 0, SMTO_BLOCK, 0, &answer));  // own windows answer at once
  EXPECT_EQ(answer, 6u);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

}  // namespace
}  // namespace pocket::testing
