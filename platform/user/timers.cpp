// Window timers. A due timer makes one WM_TIMER when the queue has nothing
// else; periods do not pile up while the program is busy.
#include "user/timers.h"

#include <algorithm>
#include <vector>

#include "kernel/clock.h"
#include "user/window.h"

namespace pocket::user {
namespace {

// The documented shortest period.
constexpr UINT kMinimumElapse = 10;

// One entry per window and id pair; due is the device time in milliseconds, from clock::NowMs, of
// its next WM_TIMER.
struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  int64_t due;
};

// Kept in insertion order and searched linearly; the function-local static exists before its first
// use.
std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

std::vector<Timer>::iterator Find(HWND window, UINT_PTR id) {
  return std::find_if(Timers().begin(), Timers().end(),
                      [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

std::optional<int64_t> NextTimerDue() {
  std::optional<int64_t> next;
  for (const Timer& t : Timers())
    if (!next || t.due < *next) next = t.due;
  return next;
}

// A null filter takes any window. Picks the smallest due time not after now, so late timers fire
// earliest first; on a tie the strict comparison keeps the one earlier in the list. The proc
// travels in lParam. Only when removing is the next due set, from now rather than the old due, so
// a timer ten periods late fires once and then one period later.
bool TakeDueTimer(HWND filter, bool remove, MSG* message) {
  const int64_t now = clock::NowMs();
  Timer* due = nullptr;
  for (Timer& t : Timers())
    if (t.due <= now && (!filter || t.window == filter) && (!due || t.due < due->due)) due = &t;
  if (!due) return false;
  *message = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), 0, {}};
  if (remove) due->due = now + due->elapse;
  return true;
}

void KillTimersOf(HWND window) {
  std::erase_if(Timers(), [&](const Timer& t) { return t.window == window; });
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !FromHandle(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Periods below kMinimumElapse are raised to it, so an elapse of zero becomes 10 ms.
  elapse = std::max(elapse, kMinimumElapse);
  const int64_t due = pocket::clock::NowMs() + elapse;
  // A windowless call with id 0 skips replacement and gets a fresh identifier below; any other
  // pair already in the list is rescheduled in place with the new period and proc.
  if (auto existing = Find(window, id); (window || id) && existing != Timers().end()) {
    *existing = Timer{window, id, elapse, proc, due};
    return id ? id : 1;
  }
  if (!window) {
    // Timers without a window get identifiers of their own.
    static UINT_PTR next = 0;
    // Counts up, skipping identifiers a windowless timer still holds.
    do id = ++next; while (Find(nullptr, id) != Timers().end());
  }
  Timers().push_back(Timer{window, id, elapse, proc, due});
  return id ? id : 1;
}

extern "C" BOOL KillTimer(HWND window, UINT_PTR id) {
  auto found = Find(window, id);
  if (found == Timers().end()) return FALSE;
  Timers().erase(found);
  return TRUE;
}
