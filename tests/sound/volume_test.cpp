/*
 * Checks the wave-out volume as separate processes see it. It starts at 0xFFFFFFFF, and one value
 * is shared between this process and `pocket volume`. Only device 0 answers. Each successful set
 * is journalled as volume.set with its left and right levels, its program and its pid.
 */
#include <windows.h>

#include "journal_events.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using testing::EventsOf;

class VolumeTest : public testing::DeviceTest {};

DWORD Volume() {
  DWORD volume = 0;
  // EXPECT, not ASSERT, because the helper returns a value; a failed read gives 0.
  EXPECT_EQ(waveOutGetVolume(0, &volume), MMSYSERR_NOERROR);
  return volume;
}

TEST_F(VolumeTest, StartsFullAndKeepsWhatIsSet) {
  EXPECT_EQ(Volume(), 0xFFFFFFFFu);
  ASSERT_EQ(waveOutSetVolume(0, 0x12345678), MMSYSERR_NOERROR);
  EXPECT_EQ(Volume(), 0x12345678u);
  auto sets = EventsOf("volume.set");
  ASSERT_EQ(sets.size(), 1u);
  // 0x12345678 splits into left 0x5678, the low word, and right 0x1234.
  EXPECT_EQ(sets[0].fields, (nlohmann::json{{"left", 0x5678}, {"right", 0x1234}}));
}

TEST_F(VolumeTest, OnlyDeviceZeroExists) {
  DWORD volume = 0;
  EXPECT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(1), &volume), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(1), 0), MMSYSERR_INVALHANDLE);
  // These failed calls must leave both the volume and the journal untouched.
  EXPECT_EQ(waveOutGetVolume(0, nullptr), MMSYSERR_INVALPARAM);
  EXPECT_EQ(Volume(), 0xFFFFFFFFu);
  EXPECT_TRUE(EventsOf("volume.set").empty());
}

TEST_F(VolumeTest, TwoProcessesEachSeeTheOthersLastValue) {
  ASSERT_EQ(waveOutSetVolume(0, MAKELONG(100, 200)), MMSYSERR_NOERROR);
  std::string out;
  ASSERT_EQ(Pocket("volume get --json", &out), 0);
  EXPECT_EQ(nlohmann::json::parse(out), (nlohmann::json{{"left", 100}, {"right", 200}}));

  // Levels may mix decimal and hex: 0x190 is 400.
  ASSERT_EQ(Pocket("volume set 300 0x190"), 0);
  EXPECT_EQ(Volume(), static_cast<DWORD>(MAKELONG(300, 400)));

  ASSERT_EQ(waveOutSetVolume(0, MAKELONG(500, 500)), MMSYSERR_NOERROR);
  ASSERT_EQ(Pocket("volume get", &out), 0);
  EXPECT_EQ(out, "left 500 right 500\n");

  struct Set {
    std::string program;
    int left;
    int right;
  };
  // The test process and the pocket command each journal their own sets under their own program
  // names.
  const Set expected[] = {{journal::ProgramName(), 100, 200}, {"pocket", 300, 400}, {journal::ProgramName(), 500, 500}};
  auto sets = EventsOf("volume.set");
  ASSERT_EQ(sets.size(), std::size(expected));
  for (size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(sets[i].program, expected[i].program) << i;
    EXPECT_EQ(sets[i].fields, (nlohmann::json{{"left", expected[i].left}, {"right", expected[i].right}})) << i;
  }
  EXPECT_NE(sets[0].pid, sets[1].pid);
}

TEST_F(VolumeTest, CommandLineTakesDecimalOrHexLevels) {
  struct Case {
    const char* args;
    int exit;
    DWORD volume;  // afterwards
  };
  // The cases run in order on one device, and a single level sets both channels. Each refused
  // command exits 2 and leaves the 0x40008000 of the last accepted one. 65536 and 0x10000 exceed
  // 16 bits, and 12ab, a bare 0x, a negative level and a missing level are also refused.
  const Case cases[] = {
      {"volume set 0xFFFF", 0, 0xFFFFFFFF},
      {"volume set 0 65535", 0, 0xFFFF0000},
      {"volume set 0X8000 16384", 0, 0x40008000},
      {"volume set 65536", 2, 0x40008000},
      {"volume set 0x10000", 2, 0x40008000},
      {"volume set 12ab", 2, 0x40008000},
      {"volume set 0x", 2, 0x40008000},
      {"volume set 1 -- -1", 2, 0x40008000},
      {"volume set", 2, 0x40008000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pocket(c.args), c.exit) << c.args;
    EXPECT_EQ(Volume(), c.volume) << c.args;
  }
}

}  // namespace
}  // namespace pocket
