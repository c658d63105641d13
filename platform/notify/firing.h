// What the device does when notifications come due and when a desktop
// synchronisation ends: it starts the registered applications, and shows its
// reminder window for a user notification. `pocket notify fire`, `pocket
// notify watch` and `pocket event sync` ask for it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "process/start.h"

namespace pocket::notify {

// The device's reminder window, started with a registration's handle.
inline constexpr wchar_t kReminderProgram[] = L"\\Windows\\Reminder.exe";

// A program a firing started, or tried to.
struct Launch {
  uint32_t handle = 0;                      // the registration fired
  std::string program;                      // as registered (UTF-8)
  std::string arguments;                    // its command line
  std::optional<process::Started> started;  // nullopt: refused, `error` says why
  DWORD error = ERROR_SUCCESS;
  bool reminder = false;                    // the reminder window, which waits for the user
};

// A script (host path) and its screenshots' folder for the programs a
// firing starts, reminder windows and timed starts alike; empty: they run on
// their own, a reminder window waiting for its user.
struct FiringScript {
  std::string file;
  std::string shots;
};

// Fires every pending timed registration due at or before `untilMs`, each
// once, in time order: a timed start runs its application, any other
// registration is a reminder the reminder window shows.
std::vector<Launch> FireDue(int64_t untilMs, const FiringScript& script = {});
// Starts every application registered for the end of a sync.
std::vector<Launch> RunSyncEnd();

}  // namespace pocket::notify
