/*
 * Plays sounds through PlaySoundW in headless mode and reads back the sound.play entry the journal
 * gets for each attempt. An entry records the file and either the left and right volume of the
 * moment or the reason the sound failed. With POCKET_VIRTUAL_TIME set, Sleep and a synchronous
 * play move the device clock by exact amounts, so times can be compared exactly.
 */
#include <windows.h>

#include <fstream>

#include "journal_events.h"
#include "kernel/clock.h"
#include "kernel/device.h"
#include "kernel/text.h"
#include "sound/wave_file.h"
#include "store/store.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using testing::EventsOf;

// With SND_NODEFAULT, a file that cannot play gives silence rather than a default sound.
constexpr DWORD kAlarmFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

class PlaySoundTest : public testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    setenv("POCKET_HEADLESS", "1", 1);
    ASSERT_TRUE(store::Open());  // a device ready for programs, \Windows and all
  }

  void WriteDeviceFile(const wchar_t* name, const std::vector<uint8_t>& bytes) {
    auto path = device::MapPath(name);
    // An ASSERT here ends only this helper; the test itself goes on.
    ASSERT_TRUE(path);
    std::ofstream out(*path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(PlaySoundTest, JournalsEachPlayAtItsDeviceTimeWithItsVolume) {
  // Set after DeviceTest::SetUp, which clears it, so each Sleep below moves the journal's clock by
  // exactly 5000 ms.
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  struct Step {
    DWORD volume;
    int64_t atMs;  // after the first play
    int left;
    int right;
  };
  // The low word of a volume is the left channel and the high word the right: 0x20008000 journals
  // left 0x8000 and right 0x2000.
  const Step steps[] = {
      {0x40004000, 0, 0x4000, 0x4000},
      {0x20008000, 5000, 0x8000, 0x2000},
      {0xFFFF0000, 10000, 0, 0xFFFF},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    if (i) Sleep(5000);
    ASSERT_EQ(waveOutSetVolume(0, steps[i].volume), MMSYSERR_NOERROR);
    EXPECT_TRUE(PlaySoundW(L"\\Windows\\Alarm1.wav", nullptr, kAlarmFlags));
  }

  auto plays = EventsOf("sound.play");
  ASSERT_EQ(plays.size(), std::size(steps));
  int64_t first = 0;
  // Times are compared relative to the first play, so only the device clock's steps matter.
  ASSERT_TRUE(clock::Parse(plays[0].time, first));
  for (size_t i = 0; i < plays.size(); ++i) {
    int64_t at = 0;
    ASSERT_TRUE(clock::Parse(plays[i].time, at));
    EXPECT_EQ(at - first, steps[i].atMs) << i;
    EXPECT_EQ(plays[i].fields,
              (nlohmann::json{{"file", "\\Windows\\Alarm1.wav"}, {"left", steps[i].left}, {"right", steps[i].right}}))
        << i;
  }
}

TEST_F(PlaySoundTest, ASoundThatCannotPlayIsSilentAndJournalledWithWhy) {
  WriteDeviceFile(L"\\Windows\\Notes.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
  const int16_t stereo[] = {1000, -1000, 2000, -2000};
  WriteDeviceFile(L"\\My Documents\\Stereo.wav", sound::EncodePcmWave(stereo, 8000, 2));
  struct Case {
    const wchar_t* file;
    BOOL played;
    const char* error;  // nullptr: no error field
  };
  // Each attempt gets one journal entry, in this order, failures included. Alarm1.wav.wav and the
  // folder \Windows both count as missing, and a text file is unplayable. Paths that leave the
  // device or name a host path are refused.
  const Case cases[] = {
      {L"\\Windows\\Alarm1.wav", TRUE, nullptr},
      {L"\\My Documents\\Stereo.wav", TRUE, nullptr},
      {L"\\Windows\\Missing.wav", FALSE, "missing"},
      {L"\\Windows\\Alarm1.wav.wav", FALSE, "missing"},
      {L"\\Windows", FALSE, "missing"},
      {L"\\Windows\\Notes.wav", FALSE, "unplayable"},
      {L"\\..\\outside.wav", FALSE, "refused"},
      {L"/etc/passwd", FALSE, "refused"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaySoundW(c.file, nullptr, kAlarmFlags), c.played) << text::ToUtf8(c.file);

  auto plays = EventsOf("sound.play");
  ASSERT_EQ(plays.size(), std::size(cases));
  for (size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].fields["file"], text::ToUtf8(cases[i].file));
    if (cases[i].error)
      EXPECT_EQ(plays[i].fields.value("error", ""), cases[i].error) << i;
    else
      EXPECT_FALSE(plays[i].fields.contains("error")) << i;
  }
}

TEST_F(PlaySoundTest, SynchronousPlayTakesTheSoundsLength) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  int64_t before = clock::NowMs();
  EXPECT_TRUE(PlaySoundW(L"\\Windows\\Alarm1.wav", nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
  // Under virtual time a synchronous play advances the clock by the sound's length, about 500 ms;
  // an asynchronous one returns without moving it.
  EXPECT_NEAR(clock::NowMs() - before, 500, 5);

  before = clock::NowMs();
  EXPECT_TRUE(PlaySoundW(L"\\Windows\\Alarm1.wav", nullptr, kAlarmFlags));
  EXPECT_EQ(clock::NowMs(), before);
}

TEST_F(PlaySoundTest, StoppingPlaysNothing) {
  // A null sound and SND_PURGE only stop playback, and neither is journalled as a play.
  EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
  EXPECT_TRUE(PlaySoundW(L"\\Windows\\Alarm1.wav", nullptr, SND_PURGE));
  EXPECT_TRUE(EventsOf("sound.play").empty());
}

}  // namespace
}  // namespace pocket
