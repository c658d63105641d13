// Ending a device process from outside, as the platform's close does.
#pragma once
#include <cstdint>

namespace pocket::process {

// Ends the process for good (journalled as its `process.exit` with reason
// "killed"), waiting up to `graceMs` of host time for it to be gone.
// False when pid is no live process of the device.
bool Stop(int64_t pid, int graceMs);
// Waits up to `ms` of host time for the process to end; true once it has.
bool WaitForExit(int64_t pid, int64_t startTime, int ms);

}  // namespace pocket::process
