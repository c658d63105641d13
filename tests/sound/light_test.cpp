/*
 * Exercises the device's notification light through the NLed calls. Settings go in with
 * NLedSetDevice and come back both from NLedGetDeviceInfo and from `pocket light` in a separate
 * process. Every accepted set is journalled as light.set, while refused ones set
 * ERROR_INVALID_PARAMETER and journal nothing. led::IsLitAt turns a light state and a time into
 * lit or dark.
 */
#include "led/light.h"

#include <nled.h>
#include <windows.h>

#include "journal_events.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using testing::EventsOf;

class LightTest : public testing::DeviceTest {};

// Zero-initialised, so every field but the light and its mode is 0.
BOOL SetLight(UINT light, INT mode) {
  NLED_SETTINGS_INFO settings{};
  settings.LedNum = light;
  settings.OffOnBlink = mode;
  return NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings);
}

TEST_F(LightTest, StateIsKeptForOtherProcessesAndEveryChangeJournalled) {
  std::string out;
  ASSERT_EQ(Pocket("light", &out), 0);
  EXPECT_EQ(out, "light 0: off\n");

  // The repeated NLED_OFF checks that a set to the mode already in force is journalled too: five
  // calls must give five entries.
  const INT modes[] = {NLED_BLINK, NLED_ON, NLED_OFF, NLED_OFF, NLED_BLINK};
  for (INT mode : modes) ASSERT_TRUE(SetLight(0, mode));

  ASSERT_EQ(Pocket("light --json", &out), 0);
  // The last mode set, NLED_BLINK, is what the other process reports, as mode 2.
  EXPECT_EQ(nlohmann::json::parse(out), (nlohmann::json{{"light", 0}, {"mode", 2}, {"state", "blinking"}}));
  auto sets = EventsOf("light.set");
  ASSERT_EQ(sets.size(), std::size(modes));
  for (size_t i = 0; i < sets.size(); ++i)
    EXPECT_EQ(sets[i].fields, (nlohmann::json{{"light", 0}, {"mode", modes[i]}})) << i;
}

TEST_F(LightTest, RefusesWhatTheDeviceDoesNotHave) {
  NLED_SETTINGS_INFO settings{};
  struct Case {
    const char* what;
    UINT id;
    UINT light;
    INT mode;
    bool nullInput;
  };
  const Case cases[] = {
      {"second light", NLED_SETTINGS_INFO_ID, 1, NLED_ON, false}, {"mode 3", NLED_SETTINGS_INFO_ID, 0, 3, false},
      {"mode -1", NLED_SETTINGS_INFO_ID, 0, -1, false},           {"count id", NLED_COUNT_INFO_ID, 0, NLED_ON, false},
      {"no settings", NLED_SETTINGS_INFO_ID, 0, NLED_ON, true},
  };
  for (const Case& c : cases) {
    settings.LedNum = c.light;
    settings.OffOnBlink = c.mode;
    // Cleared first so that an error left by an earlier case cannot satisfy the check below.
    SetLastError(0);
    EXPECT_FALSE(NLedSetDevice(c.id, c.nullInput ? nullptr : &settings)) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
  }
  EXPECT_TRUE(EventsOf("light.set").empty());
}

TEST_F(LightTest, DeviceInfoReportsOneLightAndItsSettings) {
  NLED_COUNT_INFO count{};
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count));
  EXPECT_EQ(count.cLeds, 1u);

  // Light 0 in blink mode with times of 1000000, 250000 and 750000; all three must come back
  // unchanged.
  NLED_SETTINGS_INFO wanted{0, NLED_BLINK, 1000000, 250000, 750000, 1, 0};
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &wanted));
  NLED_SETTINGS_INFO read{};
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &read));
  EXPECT_EQ(read.OffOnBlink, NLED_BLINK);
  EXPECT_EQ(read.TotalCycleTime, 1000000);
  EXPECT_EQ(read.OnTime, 250000);
  EXPECT_EQ(read.OffTime, 750000);

  read.LedNum = 1;
  // Only light 0 exists, so reading the settings of light 1 fails.
  EXPECT_FALSE(NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &read));
}

TEST(LightDisplay, LitFollowsTheModeAndTheBlinkTimes) {
  using led::Mode;
  // The cases place the plain blink's change from lit to dark at 500 ms of a 1000 ms cycle, and
  // shortFlash's at 200 ms. So 1199 ms is 199 ms into shortFlash's second cycle, and lit; 1200 is
  // 200 ms in, and dark.
  const led::LightState off{Mode::kOff}, on{Mode::kOn}, blink{Mode::kBlinking},
      shortFlash{Mode::kBlinking, 0, 200000, 800000};
  struct Case {
    const char* what;
    led::LightState state;
    int64_t atMs;
    bool lit;
  };
  const Case cases[] = {
      {"off", off, 0, false},
      {"on", on, 123, true},
      {"blink start", blink, 0, true},
      {"blink end of on", blink, 499, true},
      {"blink off", blink, 500, false},
      {"blink next cycle", blink, 1000, true},
      {"flash on", shortFlash, 1199, true},
      {"flash off", shortFlash, 1200, false},
      {"flash off late", shortFlash, 1999, false},
  };
  for (const Case& c : cases) EXPECT_EQ(led::IsLitAt(c.state, c.atMs), c.lit) << c.what;
}

}  // namespace
}  // namespace pocket
