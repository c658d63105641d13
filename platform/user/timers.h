// Window timers on the device clock.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

namespace pocket::user {

// Device time of the earliest timer, if any.
std::optional<int64_t> NextTimerDue();
// A WM_TIMER for the earliest due timer (of `filter`'s window, when given);
// removing it schedules the timer's next period.
bool TakeDueTimer(HWND filter, bool remove, MSG* message);
void KillTimersOf(HWND window);

}  // namespace pocket::user
