// What the platform does when notifications come due and when a desktop
// synchronisation ends: start the registered applications, or show its own
// reminder for a user notification.
#pragma once
#include <cstdint>
#include <vector>

#include "process/start.h"

namespace pocket::cli {

// Fires every pending timed registration due at or before `untilMs`, each
// once, in time order; returns the programs it started.
std::vector<process::Started> FireDue(int64_t untilMs);
// Starts every application registered for the end of a sync.
std::vector<process::Started> RunSyncEnd();

}  // namespace pocket::cli
