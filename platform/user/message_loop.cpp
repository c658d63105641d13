#include "user/message_loop.h"

#include <poll.h>

#include <cstdio>
#include <map>

#include "kernel/clock.h"
#include "user/caret.h"
#include "user/messages.h"
#include "user/remote.h"
#include "user/timers.h"

namespace pocket::user {
namespace {

struct Loop {
  std::function<void()> before_wait_hook;
  std::function<void()> idle_hook;
  std::function<void()> frame_hook;
  int frame_ms = -1;
  std::map<int, std::function<void()>> sources;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

// Polls the wait sources for up to `timeoutMs` (-1: no limit) and runs the
// callbacks of the readable ones; answers whether any was.
bool Poll(int timeoutMs) {
  Loop& loop = TheLoop();
  std::vector<pollfd> fds;
  for (const auto& [fd, callback] : loop.sources) fds.push_back(pollfd{fd, POLLIN, 0});
  if (fds.empty() && timeoutMs < 0) {
    std::fprintf(stderr, "pocket: the program waits for a message that nothing can send\n");
  }
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  bool any = false;
  for (const pollfd& p : fds) {
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
    // A callback may remove sources (its own included).
    auto found = loop.sources.find(p.fd);
    if (found == loop.sources.end()) continue;
    auto callback = found->second;
    callback();
    any = true;
  }
  return any;
}

// A wait's timeout (-1: none) cut to the frame hook's period.
int WithinFrame(int timeoutMs) {
  const int frame = TheLoop().frame_ms;
  return frame >= 0 && (timeoutMs < 0 || timeoutMs > frame) ? frame : timeoutMs;
}

}  // namespace

void SetIdleHook(std::function<void()> hook) { TheLoop().idle_hook = std::move(hook); }

void SetBeforeWaitHook(std::function<void()> hook) { TheLoop().before_wait_hook = std::move(hook); }

void SetFrameHook(int periodMs, std::function<void()> hook) {
  TheLoop().frame_ms = hook ? periodMs : -1;
  TheLoop().frame_hook = std::move(hook);
}

void AddWaitSource(int fd, std::function<void()> onReadable) { TheLoop().sources[fd] = std::move(onReadable); }

void RemoveWaitSource(int fd) { TheLoop().sources.erase(fd); }

void PollWaitSources() {
  if (!TheLoop().sources.empty()) Poll(0);
}

void WaitForMessage() {
  if (auto hook = TheLoop().before_wait_hook) hook();
  // Other processes see this process's windows as they are when it waits.
  remote::Publish();
  if (auto hook = TheLoop().idle_hook) {
    hook();
    if (HasMessage()) return;
  }
  if (auto hook = TheLoop().frame_hook) {
    hook();
    if (HasMessage()) return;
  }
  const auto due = NextTimerDue();
  const int64_t now = clock::NowMs();
  if (clock::IsVirtual()) {
    if (Poll(0)) return;
    if (due) {
      clock::Advance(std::max<int64_t>(0, *due - now));
      return;
    }
    Poll(WithinFrame(-1));
    return;
  }
  // A real wait also ends when the caret blinks.
  std::optional<int64_t> wake = due;
  if (const auto blink = NextCaretBlink(); blink && (!wake || *blink < *wake)) wake = blink;
  Poll(WithinFrame(wake ? static_cast<int>(std::max<int64_t>(0, *wake - now)) : -1));
}

bool RunModalLoop(HWND window, const std::function<bool()>& ended) {
  MSG msg;
  while (!ended()) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (IsWindow(window) && IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

}  // namespace pocket::user
