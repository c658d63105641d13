// The device clock: host local time plus an offset kept in the store
// (`pocket clock set`). Under virtual time (POCKET_VIRTUAL_TIME=1) a process's
// clock stands still until it sleeps or waits idle for a timer; then it jumps
// forward at once, so long waits take no real time.
#pragma once
#include <cstdint>
#include <string>

namespace pocket::clock {

// Device time in milliseconds since 1970-01-01 00:00 of the device's own
// (local) calendar; there are no time zones on the device.
int64_t NowMs();
bool IsVirtual();
// Moves a virtual clock forward; a real clock ignores it.
void Advance(int64_t ms);
// Waits ms of device time: really, or by advancing a virtual clock.
void Sleep(int64_t ms);
// Milliseconds since the process started, on the same clock (GetTickCount).
uint32_t TickCount();

int64_t OffsetMs();
bool SetOffsetMs(int64_t offset);
// Makes the device time equal to `deviceMs` by storing the needed offset.
bool SetNow(int64_t deviceMs);

// "YYYY-MM-DD HH:MM:SS.mmm" and back (the milliseconds are optional on parse).
std::string Format(int64_t deviceMs, bool withMilliseconds = true);
bool Parse(const std::string& text, int64_t& deviceMs);

}  // namespace pocket::clock
