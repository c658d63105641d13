// Ending a device process from outside, as the platform's close does.
#pragma once
#include <cstdint>

namespace pocket::process {

// Ends the process as the platform's close does (WM_CLOSE to its top-level
// windows) and, if it is still there after `graceMs` of host time (or has no
// window to close), for good (journalled as its `process.exit` with reason
// "killed").
// False when pid is no live process of the device.
bool Stop(int64_t pid, int graceMs);
// Waits up to `ms` of host time for the process to end; true once it has.
bool WaitForExit(int64_t pid, int64_t startTime, int ms);

}  // namespace pocket::process
