/*
 * Checks the date helpers addtime, incrementday and subtract5sec, which change a SYSTEMTIME in
 * place and carry seconds into minutes, hours, days, months and years, across leap days in both
 * directions.
 */
#include <ALTools.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// wDayOfWeek stays zero here, so a correct weekday in the result shows that the helper recomputed
// it.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms = 0) {
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  time.wMilliseconds = ms;
  return time;
}

// Formats every field, with the weekday last after 'w', so a single string comparison checks the
// whole result.
std::string Text(const SYSTEMTIME& t) {
  char text[80];
  snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u:%02u.%03u w%u", t.wYear, t.wMonth, t.wDay, t.wHour,
           t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
  return text;
}

TEST(DateHelpers, CarryIntoLargerUnits) {
  enum Op { kAdd, kDays, kLess5 };
  struct Case {
    SYSTEMTIME from;
    Op op;
    LONG amount;
    const char* expected;
  };
  // Adding 600 seconds to 2024-12-31 23:55:00 crosses into 2025-01-01 00:05, a Wednesday (w3).
  // 2100 is not a leap year and 2000 is, so one day after 28 February lands on 1 March and 29
  // February respectively. Milliseconds pass through unchanged: 3.500 seconds less five gives
  // 58.500.
  const Case cases[] = {
      {At(2024, 3, 10, 9, 0, 0), kAdd, 300, "2024-03-10 09:05:00.000 w0"},
      {At(2024, 3, 10, 9, 59, 30, 250), kAdd, 45, "2024-03-10 10:00:15.250 w0"},
      {At(2024, 12, 31, 23, 55, 0), kAdd, 600, "2025-01-01 00:05:00.000 w3"},
      {At(2024, 2, 28, 23, 0, 0), kAdd, 3600, "2024-02-29 00:00:00.000 w4"},
      {At(2023, 2, 28, 23, 0, 0), kAdd, 3600, "2023-03-01 00:00:00.000 w3"},
      {At(2024, 3, 1, 0, 0, 10), kAdd, -20, "2024-02-29 23:59:50.000 w4"},
      {At(2024, 1, 31, 8, 0, 0), kDays, 1, "2024-02-01 08:00:00.000 w4"},
      {At(2100, 2, 28, 8, 0, 0), kDays, 1, "2100-03-01 08:00:00.000 w1"},
      {At(2000, 2, 28, 8, 0, 0), kDays, 1, "2000-02-29 08:00:00.000 w2"},
      {At(2024, 12, 31, 8, 0, 0), kDays, 1, "2025-01-01 08:00:00.000 w3"},
      {At(2024, 3, 1, 8, 0, 0), kDays, -1, "2024-02-29 08:00:00.000 w4"},
      {At(2024, 6, 15, 8, 0, 0), kDays, 365, "2025-06-15 08:00:00.000 w0"},
      {At(2025, 1, 1, 0, 0, 0), kLess5, 0, "2024-12-31 23:59:55.000 w2"},
      {At(2024, 3, 1, 0, 0, 3, 500), kLess5, 0, "2024-02-29 23:59:58.500 w4"},
      {At(2024, 5, 20, 17, 0, 0), kLess5, 0, "2024-05-20 16:59:55.000 w1"},
  };
  for (const Case& c : cases) {
    SYSTEMTIME time = c.from;
    if (c.op == kAdd) addtime(time, c.amount);
    if (c.op == kDays) incrementday(time, c.amount);
    if (c.op == kLess5) subtract5sec(time);
    EXPECT_EQ(Text(time), c.expected) << Text(c.from) << " op " << c.op << " " << c.amount;
  }
}

}  // namespace
