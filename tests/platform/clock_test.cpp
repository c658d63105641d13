/*
 * Checks the clock's text form and its virtual mode. clock::Parse accepts only a full "YYYY-MM-DD
 * hh:mm:ss" with an optional fraction and gives milliseconds, which clock::Format writes back with
 * three fraction digits. With POCKET_VIRTUAL_TIME set, Sleep moves both clock::NowMs and
 * GetTickCount by the full amount. clock::SetNow changes what GetLocalTime reports.
 */
#include <windows.h>

#include "kernel/clock.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using testing::DeviceTest;

TEST(ClockText, ParsesAndFormats) {
  struct Case {
    const char* text;
    bool valid;
    const char* formatted;
  };
  // Feb 29 passes only in the leap year 2024. ".5" is half a second, so 500 ms. Hour 24, second
  // 60, month 13, a one-digit hour, negative fields, a missing time and trailing text are all
  // refused.
  const Case cases[] = {
      {"2026-12-16 10:00:00", true, "2026-12-16 10:00:00.000"},
      {"2024-02-29 23:59:59.250", true, "2024-02-29 23:59:59.250"},
      {"2023-02-29 00:00:00", false, nullptr},
      {"2026-12-16", false, nullptr},
      {"2026-12-16 24:00:00", false, nullptr},
      {"2026-12-16 10:00:00 junk", false, nullptr},
      {"2026-12-16 10:00:00.5", true, "2026-12-16 10:00:00.500"},
      {"2026-01-01 01:-5:00", false, nullptr},
      {"2026-01-01 -1:05:00", false, nullptr},
      {"2026-01-01 01:05:60", false, nullptr},
      {"2026-01-01 1:05:00", false, nullptr},
      {"2026-01-01 01:05:00.-12", false, nullptr},
      {"2026-13-01 00:00:00", false, nullptr},
  };
  for (const Case& c : cases) {
    // Reset for each case; only the values of valid cases are formatted.
    int64_t ms = 0;
    EXPECT_EQ(clock::Parse(c.text, ms), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(clock::Format(ms), c.formatted);
    }
  }
}

class VirtualClock : public DeviceTest {};

TEST_F(VirtualClock, SleepAdvancesWithoutWaiting) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  ASSERT_TRUE(clock::IsVirtual());
  int64_t before = clock::NowMs();
  DWORD ticks = GetTickCount();
  Sleep(405000);
  EXPECT_EQ(clock::NowMs() - before, 405000);
  // DWORD subtraction wraps modulo 2^32, so the elapsed count comes out right even if the tick
  // counter wrapped during the sleep.
  EXPECT_EQ(GetTickCount() - ticks, 405000u);
}

TEST_F(VirtualClock, OffsetMovesDeviceTime) {
  int64_t target = 0;
  ASSERT_TRUE(clock::Parse("2030-01-01 08:00:00", target));
  ASSERT_TRUE(clock::SetNow(target));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2030);
  EXPECT_EQ(now.wMonth, 1);
  EXPECT_EQ(now.wHour, 8);
}

}  // namespace
}  // namespace pocket
