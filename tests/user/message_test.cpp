/*
 * Tests the device's message loop: timers driven by virtual time, the order in which GetMessageW
 * hands out posted messages, quit, paint and timers, an idle hook that feeds input, and
 * file-descriptor wait sources that wake the loop. Each test creates windows through a Recorder,
 * runs GetMessageW and DispatchMessageW until a count is reached or quit arrives, then compares
 * what was recorded with a table. The first test shares g_fired and g_start between a timer
 * procedure and the recorder's handler, so both kinds of timer land in one sequence. The
 * virtual-time tests set POCKET_VIRTUAL_TIME before they create any windows.
 */
#include <sys/syscall.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "kernel/clock.h"
#include "recorder.h"
#include "support/device_fixture.h"
#include "user/input.h"
#include "user/message_loop.h"

namespace pocket {
namespace {

using testing::Pump;
using testing::Recorder;
using testing::Seen;

class Messages : public testing::DeviceTest {};

// One timer firing: the timer's id and its tick count relative to g_start. The defaulted == lets a
// whole vector be compared with the expected table.
struct Fired {
  UINT_PTR id;
  DWORD at;  // ticks since the test's start
  bool operator==(const Fired&) const = default;
};
// Filled both by OnTimer and by the WM_TIMER branch of the handler, so window timers and procedure
// timers interleave in one list. It is never cleared; only the first test uses it.
std::vector<Fired> g_fired;
DWORD g_start = 0;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) { g_fired.push_back({id, GetTickCount() - g_start}); }

TEST_F(Messages, TimersRunOnVirtualTimeWhenTheLoopIsIdle) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  Recorder r({});
  r.handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    // For a window timer, wParam carries the timer's id, here 44.
    if (message == WM_TIMER) g_fired.push_back({wParam, GetTickCount() - g_start});
    return false;
  };
  HWND main = r.Create(L"main", 0, 0, 26, 240, 294);
  // Taken after the window is made, so the times in the table count from when the timers are set.
  g_start = GetTickCount();
  const int64_t before = clock::NowMs();
  SetTimer(main, 44, 5000, nullptr);
  // With a null window the timer's id comes back from SetTimer, so the table and KillTimer use
  // procTimer and not the 0 passed in.
  const UINT_PTR procTimer = SetTimer(nullptr, 0, 2000, OnTimer);
  MSG msg;
  while (g_fired.size() < 5 && GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  // Worked: the 2000 ms timer comes at 2000, 4000, 6000 and 8000, and the 5000 ms timer at 5000.
  // In time order the fifth firing is at 8000, which is why the loop stops at five and the clock
  // has moved exactly 8000.
  const std::vector<Fired> expected = {
      {procTimer, 2000}, {procTimer, 4000}, {44, 5000}, {procTimer, 6000}, {procTimer, 8000}};
  EXPECT_EQ(g_fired, expected);
  EXPECT_EQ(clock::NowMs() - before, 8000);
  EXPECT_TRUE(KillTimer(main, 44));
  // The timer is gone after the first kill, so a second kill fails.
  EXPECT_FALSE(KillTimer(main, 44));
  EXPECT_TRUE(KillTimer(nullptr, procTimer));
}

TEST_F(Messages, PostedBeforeQuitBeforePaintBeforeTimers) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  Recorder r({WM_USER, WM_PAINT, WM_TIMER});
  HWND main = r.Create(L"main", WS_VISIBLE, 0, 26, 240, 294);
  Pump();
  r.Clear();
  SetTimer(main, 1, 10, nullptr);
  // The 10 ms timer is already due before the paint, the post and the quit are queued, so the
  // order checked below is by kind and not by arrival.
  Sleep(20);
  InvalidateRect(main, nullptr, TRUE);
  PostMessageW(main, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  DispatchMessageW(&msg);
  // The posted WM_USER came first; now the quit ends GetMessageW with FALSE and its exit code in
  // wParam, ahead of the pending paint and timer.
  EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
  while (r.seen().size() < 3 && GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  const std::vector<Seen> expected = {{L"main", WM_USER}, {L"main", WM_PAINT}, {L"main", WM_TIMER}};
  EXPECT_EQ(r.seen(), expected);
}

TEST_F(Messages, IdleHookRunsWhenNothingIsLeftAndItsInputIsDelivered) {
  Recorder r({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KILLFOCUS, WM_SETFOCUS});
  HWND main = r.Create(L"main", WS_VISIBLE, 0, 26, 240, 294);
  HWND edit = r.Create(L"edit", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, 5);
  Pump();
  r.Clear();
  int idleCalls = 0;
  // The first idle call sets focus and types a key. The second call comes only once those messages
  // have all been handled, and it quits; idleCalls == 2 shows the hook ran just those two times.
  user::SetIdleHook([&] {
    if (++idleCalls == 1) {
      SetFocus(edit);
      user::KeyDown('A');
      user::KeyUp('A');
    } else {
      PostQuitMessage(0);
    }
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    // TranslateMessage makes the WM_CHAR in the table out of the WM_KEYDOWN.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Clears the hook so that later loops in this process don't run it.
  user::SetIdleHook(nullptr);
  const std::vector<Seen> expected = {{L"main", WM_KILLFOCUS}, {L"edit", WM_SETFOCUS}, {L"edit", WM_KEYDOWN},
                                      {L"edit", WM_CHAR},      {L"edit", WM_KEYUP}};
  EXPECT_EQ(r.seen(), expected);
  EXPECT_EQ(idleCalls, 2);
}

// Whether a thread of this process sleeps in a poll without a time limit, as
// the loop does when it waits for nothing but its wait sources.
bool WaitsWithoutLimit(pid_t thread) {
  // The per-thread syscall file gives the system call number, then its arguments in hex; the first
  // three arguments are read.
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  unsigned long fds = 0, count = 0, timeout = 0;
  // If these four values can't be read, the answer is false.
  if (!(file >> number >> std::hex >> fds >> count >> timeout)) return false;
#ifdef SYS_poll
  // poll's third argument is an int of milliseconds, shown as an unsigned word, so it is cast back
  // to find -1, which means no limit.
  if (number == SYS_poll) return static_cast<int>(timeout) == -1;  // an int argument
#endif
  // ppoll's third argument points to a timespec; a null pointer means no limit.
  return number == SYS_ppoll && timeout == 0;
}

TEST_F(Messages, WaitSourcesWakeTheLoopReadyBeforeOrWhileItWaits) {
  Recorder r({WM_USER + 1});
  HWND main = r.Create(L"main", 0, 0, 26, 240, 294);
  Pump();  // nothing else is due: the loop's next message is the wait source's
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  user::AddWaitSource(fds[0], [&] {
    char c;
    if (read(fds[0], &c, 1) == 1) PostMessageW(main, WM_USER + 1, 0, 0);
  });
  MSG msg;
  // This byte is written before the loop waits, so the source must be seen as ready at once.
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));

  // The byte comes only once the loop sleeps in its wait.
  const pid_t loop = gettid();
  bool sawItWait = false;
  // The writer checks the loop thread every 2 ms for up to 1000 rounds, about two seconds. It
  // writes in any case, so GetMessageW never blocks for good; sawItWait tells whether the wait was
  // seen.
  std::jthread writer([&] {
    for (int round = 0; round < 1000 && !(sawItWait = WaitsWithoutLimit(loop)); ++round) usleep(2000);
    [[maybe_unused]] ssize_t written = write(fds[1], "y", 1);
  });
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  // Joined before sawItWait is read, so the writer's last store is seen.
  writer.join();
  EXPECT_TRUE(sawItWait) << "the byte came before the loop waited";
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  // Removed before the descriptors close, so the loop stops watching fds[0] first.
  user::RemoveWaitSource(fds[0]);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace pocket
