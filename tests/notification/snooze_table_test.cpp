// Every snooze choice from times around the ends of a day, a month (leap
// and common February, a 30-day month) and a year: the note's next start is
// registered at the time the choice names, carried into the next day, month
// or year. The expected times are written out, not computed.
#include <notify.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "monitor.h"
#include "notify/service.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// The choices' command ids in menu order: 5, 10, 15, 30, 45 minutes, 1, 2,
// 3 hours, today 5 PM, tomorrow 8 AM, tomorrow 9 AM, today noon, today 6 PM,
// tomorrow noon.
constexpr WORD kFirstChoice = 40018;
constexpr int kChoices = 14;

struct FromTime {
  const char* now;
  const char* registered[kChoices];
};

const FromTime kCases[] = {
    {"2027-02-28 23:58:30",
     {"2027-03-01 00:03:30",
      "2027-03-01 00:08:30",
      "2027-03-01 00:13:30",
      "2027-03-01 00:28:30",
      "2027-03-01 00:43:30",
      "2027-03-01 00:58:30",
      "2027-03-01 01:58:30",
      "2027-03-01 02:58:30",
      "2027-02-28 16:59:55",
      "2027-03-01 07:59:55",
      "2027-03-01 08:59:55",
      "2027-02-28 11:59:55",
      "2027-02-28 17:59:55",
      "2027-03-01 11:59:55"}},
    {"2028-02-28 21:10:00",
     {"2028-02-28 21:15:00",
      "2028-02-28 21:20:00",
      "2028-02-28 21:25:00",
      "2028-02-28 21:40:00",
      "2028-02-28 21:55:00",
      "2028-02-28 22:10:00",
      "2028-02-28 23:10:00",
      "2028-02-29 00:10:00",
      "2028-02-28 16:59:55",
      "2028-02-29 07:59:55",
      "2028-02-29 08:59:55",
      "2028-02-28 11:59:55",
      "2028-02-28 17:59:55",
      "2028-02-29 11:59:55"}},
    {"2026-12-31 23:59:59",
     {"2027-01-01 00:04:59",
      "2027-01-01 00:09:59",
      "2027-01-01 00:14:59",
      "2027-01-01 00:29:59",
      "2027-01-01 00:44:59",
      "2027-01-01 00:59:59",
      "2027-01-01 01:59:59",
      "2027-01-01 02:59:59",
      "2026-12-31 16:59:55",
      "2027-01-01 07:59:55",
      "2027-01-01 08:59:55",
      "2026-12-31 11:59:55",
      "2026-12-31 17:59:55",
      "2027-01-01 11:59:55"}},
    {"2026-04-30 00:00:03",
     {"2026-04-30 00:05:03",
      "2026-04-30 00:10:03",
      "2026-04-30 00:15:03",
      "2026-04-30 00:30:03",
      "2026-04-30 00:45:03",
      "2026-04-30 01:00:03",
      "2026-04-30 02:00:03",
      "2026-04-30 03:00:03",
      "2026-04-30 16:59:55",
      "2026-05-01 07:59:55",
      "2026-05-01 08:59:55",
      "2026-04-30 11:59:55",
      "2026-04-30 17:59:55",
      "2026-05-01 11:59:55"}},
};

SYSTEMTIME Parse(const char* text) {
  SYSTEMTIME time{};
  std::sscanf(text, "%hu-%hu-%hu %hu:%hu:%hu", &time.wYear, &time.wMonth, &time.wDay, &time.wHour, &time.wMinute,
              &time.wSecond);
  return time;
}

using SnoozeTable = DeviceTest;

TEST_F(SnoozeTable, EveryChoiceRegistersTheTimeItNames) {
  for (const FromTime& c : kCases) {
    for (int i = 0; i < kChoices; ++i) {
      SCOPED_TRACE(std::string(c.now) + ", choice " + std::to_string(kFirstChoice + i));
      SYSTEMTIME time = Parse(c.now);
      HANDLE registration = SnoozeAlarmNote(static_cast<WORD>(kFirstChoice + i), time, 7);
      ASSERT_NE(registration, nullptr);
      const SYSTEMTIME expected = Parse(c.registered[i]);
      EXPECT_EQ(std::make_tuple(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond),
                std::make_tuple(expected.wYear, expected.wMonth, expected.wDay, expected.wHour, expected.wMinute,
                                expected.wSecond));
      auto stored = notify::Find(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(registration)));
      ASSERT_TRUE(stored && stored->startMs);
      EXPECT_EQ(notify::FormatTime(*stored->startMs), c.registered[i]);
    }
  }
}

// An id beside the table is no snooze choice: the time stays.
TEST_F(SnoozeTable, AnIdBesideTheChoicesChangesNothing) {
  for (WORD command : {WORD{kFirstChoice - 1}, WORD{kFirstChoice + kChoices}}) {
    SYSTEMTIME time = Parse("2026-12-31 23:59:59");
    EXPECT_EQ(SnoozeAlarmNote(command, time, 7), nullptr);
    EXPECT_EQ(time.wDay, 31);
    EXPECT_EQ(time.wSecond, 59);
  }
  EXPECT_TRUE(notify::List().empty());
}

}  // namespace
}  // namespace pocket::testing
