// Time services on the device clock. FILETIME counts 100 ns since 1601-01-01
// of the same calendar as SYSTEMTIME: converting never shifts a time zone.
#include <windows.h>

#include <unistd.h>

#include <ctime>

#include "clock.h"

namespace {

constexpr int64_t kTicksPerMs = 10000;
// Milliseconds from 1601-01-01 to 1970-01-01: 369 years with 89 leap days, so 134774 days of
// 86,400,000 ms each.
constexpr int64_t kMsFrom1601To1970 = 11644473600000LL;

// Turns milliseconds since 1970 into UTC calendar fields through gmtime_r, with no time zone
// applied.
void FromDeviceMs(int64_t deviceMs, SYSTEMTIME* out) {
  int64_t seconds = deviceMs >= 0 ? deviceMs / 1000 : (deviceMs - 999) / 1000;
  time_t t = static_cast<time_t>(seconds);
  tm parts{};
  gmtime_r(&t, &parts);
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  // Because seconds was floored, the remainder is always 0..999 and fits wMilliseconds.
  out->wMilliseconds = static_cast<WORD>(deviceMs - seconds * 1000);
}

}  // namespace

// INFINITE suspends the thread for good, also under virtual time.
extern "C" void Sleep(DWORD milliseconds) {
  // INFINITE never reaches the clock. pause returns after each handled signal, and the loop
  // suspends the thread again.
  if (milliseconds == INFINITE)
    for (;;) pause();
  pocket::clock::Sleep(milliseconds);
}

extern "C" DWORD GetTickCount(void) { return pocket::clock::TickCount(); }

extern "C" void GetLocalTime(LPSYSTEMTIME time) {
  // A null pointer is ignored silently: no fields are written and no error is set.
  if (time) FromDeviceMs(pocket::clock::NowMs(), time);
}

// Both calls read the same device clock and neither applies a zone, so system time equals local
// time.
extern "C" void GetSystemTime(LPSYSTEMTIME time) { GetLocalTime(time); }

extern "C" BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t ticks = (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  // Tick counts with the top bit set are refused with ERROR_INVALID_PARAMETER; systemTime is left
  // untouched.
  if (ticks >= 0x8000000000000000ULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Dividing truncates any sub-millisecond ticks. The result is relative to 1970 and may be
  // negative: ticks 0 gives -11644473600000, which FromDeviceMs shows as 1601-01-01 00:00:00.000.
  int64_t ms = static_cast<int64_t>(ticks / kTicksPerMs) - kMsFrom1601To1970;
  FromDeviceMs(ms, systemTime);
  return TRUE;
}

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
  if (!systemTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME& st = *systemTime;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is a leap year and 1900 is not.
  bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  // A month outside 1..12 gets 0 days, so the day check below fails too. February of a leap year
  // gets 28 + 1 = 29.
  int monthDays = st.wMonth >= 1 && st.wMonth <= 12 ? kDaysInMonth[st.wMonth - 1] + (st.wMonth == 2 && leap) : 0;
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > monthDays || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // wDayOfWeek is neither checked above nor used here; the weekday follows from the date alone.
  tm parts{};
  parts.tm_year = st.wYear - 1900;
  parts.tm_mon = st.wMonth - 1;
  parts.tm_mday = st.wDay;
  parts.tm_hour = st.wHour;
  parts.tm_min = st.wMinute;
  parts.tm_sec = st.wSecond;
  // timegm reads the fields as UTC, the inverse of the gmtime_r in FromDeviceMs.
  int64_t ms = static_cast<int64_t>(timegm(&parts)) * 1000 + st.wMilliseconds;
  // Moves to the 1601 epoch, then scales to 100 ns ticks. For example, 1970-01-01 00:00:00.000
  // gives 11644473600000 * 10000 = 116444736000000000.
  uint64_t ticks = static_cast<uint64_t>(ms + kMsFrom1601To1970) * kTicksPerMs;
  fileTime->dwLowDateTime = static_cast<DWORD>(ticks);
  fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return TRUE;
}
