/*
 * Converts a table of dates from SYSTEMTIME to FILETIME ticks and back, and requires exact tick
 * counts and an exact round trip of every field. It then checks that impossible dates are refused
 * with ERROR_INVALID_PARAMETER.
 */
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct Case {
  SYSTEMTIME time;
  ULONGLONG ticks;  // 100 ns units since 1601-01-01
};

// Leap days, year ends, the epoch of FILETIME itself.
// SYSTEMTIME is {year, month, day of week, day, hour, minute, second, ms}.
const Case kCases[] = {
    {{1601, 1, 1, 1, 0, 0, 0, 0}, 0ULL},
    {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
    {{2024, 2, 4, 29, 23, 59, 59, 999}, 133537247999990000ULL},
    {{2024, 12, 2, 31, 23, 59, 59, 0}, 133801631990000000ULL},
    {{2025, 1, 3, 1, 0, 0, 0, 0}, 133801632000000000ULL},
    {{2000, 2, 2, 29, 12, 0, 0, 0}, 125962992000000000ULL},
};

TEST(TimeConversion, RoundTripsTableOfDates) {
  for (const Case& c : kCases) {
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft)) << c.time.wYear;
    // FILETIME splits the 64-bit tick count into two 32-bit halves, and the high half goes above
    // bit 32.
    ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // The 2024-12-31 23:59:59 and 2025-01-01 rows differ by 10000000 ticks, one second across the
    // year end.
    EXPECT_EQ(ticks, c.ticks) << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDay, c.time.wDay);
    // Day of week is checked only on the way back, so each row's weekday must be the real one.
    EXPECT_EQ(back.wDayOfWeek, c.time.wDayOfWeek);
    EXPECT_EQ(back.wHour, c.time.wHour);
    EXPECT_EQ(back.wMinute, c.time.wMinute);
    EXPECT_EQ(back.wSecond, c.time.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
  }
}

TEST(TimeConversion, RefusesImpossibleDates) {
  const SYSTEMTIME bad[] = {
      {2023, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
      {1900, 2, 0, 29, 0, 0, 0, 0},  // century, not a leap year
      {2024, 13, 0, 1, 0, 0, 0, 0},
      {2024, 4, 0, 31, 0, 0, 0, 0},
      {2024, 1, 0, 1, 24, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0},
  };
  // Each row must fail: 1600-12-31 lies before the tick zero of 1601-01-01, and hour 24 is past
  // 23.
  for (const SYSTEMTIME& time : bad) {
    FILETIME ft{1, 2};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &ft)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

}  // namespace
