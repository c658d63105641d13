/*
 * Keeps the device clock: host local wall time read as if it were UTC, plus a stored offset, or,
 * under virtual time, a counter that moves only when advanced. Every entry point goes through
 * Loaded, which caches the time mode, offset and start baselines in one process-wide State and
 * rereads them whenever POCKET_DEVICE changes. The offset lives in the store's device_settings
 * table, and SetOffsetMs writes it there before updating the cache. Format and Parse convert
 * device milliseconds to and from "YYYY-MM-DD HH:MM:SS.mmm" text with UTC calendar routines, so no
 * zone shift is applied.
 */
#include "clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "../store/store.h"

namespace pocket::clock {
namespace {

struct State {
  // The device the state was read for: a process that moves to another
  // device (a test binary does) reads its clock and time mode afresh.
  std::optional<std::string> device;  // POCKET_DEVICE as read
  // Set from POCKET_VIRTUAL_TIME: on when the variable is non-empty and does not start with '0',
  // so "1" and "yes" turn it on while "0" and "01" do not.
  bool isVirtual = false;
  // Milliseconds added to host local time; it is read again from the store on each reload.
  int64_t offset = 0;
  int64_t virtualNow = 0;  // device time of a virtual clock
  // Taken together on reload; TickCount measures from startSteady on a real clock and from
  // startDevice on a virtual one.
  int64_t startSteady = 0;
  int64_t startDevice = 0;
};

State g_state;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Feeds the local broken-down time to timegm, so the result is the wall clock counted as UTC: at
// 12:00 UTC in a zone two hours ahead it gives the epoch value of 14:00.
int64_t HostLocalMs() {
  using namespace std::chrono;
  auto now = system_clock::now();
  time_t seconds = system_clock::to_time_t(now);
  tm local{};
  localtime_r(&seconds, &local);
  int64_t millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<int64_t>(timegm(&local)) * 1000 + millis;
}

// A missing store or a missing row gives 0; the table is created first so the query also works on
// a fresh store.
int64_t LoadOffset() {
  store::Connection* db = store::Open();
  if (!db) return 0;
  db->Exec("CREATE TABLE IF NOT EXISTS device_settings (name TEXT PRIMARY KEY, value)");
  auto query = db->Prepare("SELECT value FROM device_settings WHERE name = 'clock.offset_ms'");
  return query.Step() ? query.Int(0) : 0;
}

State& Loaded() {
  const char* device = std::getenv("POCKET_DEVICE");
  if (!g_state.device || *g_state.device != (device ? device : "")) {
    g_state.device = device ? device : "";
    const char* flag = std::getenv("POCKET_VIRTUAL_TIME");
    g_state.isVirtual = flag && *flag && *flag != '0';
    g_state.offset = LoadOffset();
    g_state.startSteady = SteadyMs();
    g_state.startDevice = HostLocalMs() + g_state.offset;
    g_state.virtualNow = g_state.startDevice;
  }
  return g_state;
}

}  // namespace

int64_t NowMs() {
  State& s = Loaded();
  return s.isVirtual ? s.virtualNow : HostLocalMs() + s.offset;
}

bool IsVirtual() { return Loaded().isVirtual; }

void Advance(int64_t ms) {
  State& s = Loaded();
  if (s.isVirtual && ms > 0) s.virtualNow += ms;
}

void Sleep(int64_t ms) {
  if (ms <= 0) return;
  if (IsVirtual())
    Advance(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The cast keeps the low 32 bits, so the count wraps to 0 after 2^32 ms, about 49.7 days.
uint32_t TickCount() {
  State& s = Loaded();
  int64_t elapsed = s.isVirtual ? s.virtualNow - s.startDevice : SteadyMs() - s.startSteady;
  return static_cast<uint32_t>(elapsed);
}

int64_t OffsetMs() { return Loaded().offset; }

// The store is written before the cached offset changes, so a failed write leaves the cached
// offset as it was.
bool SetOffsetMs(int64_t offset) {
  store::Connection* db = store::Open();
  if (!db) return false;
  db->Exec("CREATE TABLE IF NOT EXISTS device_settings (name TEXT PRIMARY KEY, value)");
  auto write = db->Prepare("INSERT OR REPLACE INTO device_settings (name, value) VALUES ('clock.offset_ms', ?1)");
  if (!write.Bind(1, offset).Run()) return false;
  State& s = Loaded();
  s.offset = offset;
  return true;
}

// The offset is taken against the host clock at this moment, so a NowMs right after returns
// deviceMs plus the few milliseconds that have passed.
bool SetNow(int64_t deviceMs) { return SetOffsetMs(deviceMs - HostLocalMs()); }

std::string Format(int64_t deviceMs, bool withMilliseconds) {
  // Rounds toward minus infinity so millis stays in 0..999: -1 gives seconds -1 and millis 999,
  // printed as 1969-12-31 23:59:59.999.
  int64_t seconds = deviceMs >= 0 ? deviceMs / 1000 : (deviceMs - 999) / 1000;
  int millis = static_cast<int>(deviceMs - seconds * 1000);
  time_t t = static_cast<time_t>(seconds);
  tm parts{};
  gmtime_r(&t, &parts);
  char buffer[40];
  if (withMilliseconds)
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return buffer;
}

namespace {

// Exactly "YYYY-MM-DD HH:MM:SS" with an optional ".m" to ".mmm": digits where
// digits belong, so a sign or a blank never slips into a field.
bool HasTimeShape(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < kShape.size()) return false;
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == 'd' ? !digit(text[i]) : text[i] != kShape[i]) return false;
  std::string_view rest = text.substr(kShape.size());
  if (rest.empty()) return true;
  // The tail is '.' followed by one to three digits.
  return rest.size() >= 2 && rest.size() <= 4 && rest[0] == '.' &&
         std::all_of(rest.begin() + 1, rest.end(), digit);
}

}  // namespace

bool Parse(const std::string& text, int64_t& deviceMs) {
  if (!HasTimeShape(text)) return false;
  int year, month, day, hour, minute, second, millis = 0;
  std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
  // Only a fractional tail makes the text longer than 19 characters; substr(20) skips the dot and
  // the digits are padded on the right, so ".5" gives 500 and ".05" gives 50.
  if (text.size() > 19) {
    std::string digits = text.substr(20);
    millis = std::stoi(digits + std::string(3 - digits.size(), '0'));
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1601)
    return false;
  tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm normalises days past the month's end, so a date that does not exist comes back as a
  // different day, which the check below catches.
  time_t t = timegm(&parts);
  tm check{};
  gmtime_r(&t, &check);
  if (check.tm_mday != day || check.tm_mon != month - 1) return false;  // 2026-02-30 and the like
  deviceMs = static_cast<int64_t>(t) * 1000 + millis;
  return true;
}

}  // namespace pocket::clock
