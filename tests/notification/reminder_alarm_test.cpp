// The reminder alarm of a note left on screen, from the journal under
// virtual time: when it plays, how loud, the light, the other alarm program.
#include <gtest/gtest.h>

#include "monitor_fixture.h"

namespace pocket::testing {
namespace {

class ReminderAlarm : public MonitorTest {
 protected:
  // Seconds after the note opened (its light began to blink) of each play.
  std::vector<double> PlayTimes() {
    std::vector<journal::Entry> light = Events("light.set");
    std::vector<double> times;
    if (light.empty()) return times;
    for (const journal::Entry& play : Events("sound.play"))
      times.push_back(SecondsBetween(light.front().time, play.time));
    return times;
  }
  std::vector<int> LightModes() {
    std::vector<int> modes;
    for (const journal::Entry& entry : Events("light.set")) modes.push_back(entry.fields["mode"]);
    return modes;
  }
  CEOID note_ = 0;
  void SetUp() override {
    MonitorTest::SetUp();
    const std::vector<BYTE> ink = SomeInk();
    note_ = AddNote(&ink);
    journal::Clear();
  }
  std::string Note() const { return "AlarmNote " + std::to_string(note_); }
};

TEST_F(ReminderAlarm, ANoteLeftAlonePlaysTwentySixTimesThenTheLightGoesOff) {
  ASSERT_EQ(RunMonitor(Note(), "wait 420\ntap-text \"Dismiss\"\n"), 0);
  const std::vector<double> expected = {5,   10,  15,  20,  25,  85,  90,  95,  100, 105, 165, 170, 175,
                                        180, 185, 245, 250, 255, 260, 265, 325, 330, 335, 340, 345, 405};
  EXPECT_EQ(PlayTimes(), expected);
  for (const journal::Entry& play : Events("sound.play")) EXPECT_EQ(play.fields["file"], "\\Windows\\Alarm1.wav");
  // Blinking, off after the last play, off again with the dismissal.
  EXPECT_EQ(LightModes(), (std::vector<int>{2, 0, 0}));
  std::vector<journal::Entry> handled = Events("notify.handled");
  ASSERT_EQ(handled.size(), 2u);  // after the last play, and as the monitor exits
  EXPECT_NEAR(SecondsBetween(Events("light.set")[0].time, handled[0].time), 405, 0.01);
}

struct VolumeCase {
  const char* device;         // `pocket volume set` before the note
  const char* noteVolume;     // AlarmNoteVolume, or none
  int playedAt;               // both channels of every play
  std::vector<int> restored;  // volume.set entries after the plays
};

TEST_F(ReminderAlarm, PlaysAtTheNoteVolumeAndPutsTheDeviceVolumeBack) {
  const VolumeCase cases[] = {
      {"16384", "32768", 32768, {16384}},
      {"16384", nullptr, 65535, {16384}},
      // Turned down to nothing: nothing is raised.
      {"0", "32768", 0, {0}},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.device);
    Must(std::string("volume set ") + c.device);
    if (c.noteVolume)
      Must(std::string("reg set 'HKCU\\Software\\Velmor\\Almanor4\\AV' AlarmNoteVolume --dword ") + c.noteVolume);
    else
      Pocket("reg delete 'HKCU\\Software\\Velmor\\Almanor4\\AV' AlarmNoteVolume");
    journal::Clear();
    ASSERT_EQ(RunMonitor(Note(), "wait 12\ntap-text \"Dismiss\"\n"), 0);
    std::vector<journal::Entry> plays = Events("sound.play");
    ASSERT_EQ(plays.size(), 2u);
    for (const journal::Entry& play : plays) {
      EXPECT_EQ(play.fields["left"], c.playedAt);
      EXPECT_EQ(play.fields["right"], c.playedAt);
    }
    std::vector<journal::Entry> volumes = Events("volume.set");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().fields["left"], c.restored[0]);
    EXPECT_EQ(volumes.back().fields["right"], c.restored[0]);
    if (c.playedAt == 0) {
      EXPECT_EQ(volumes.size(), 1u);  // only the restore
    }
  }
}

TEST_F(ReminderAlarm, TheWaveValueNamesTheFileAsItIs) {
  // The longest name the setting allows, 100 characters, and one beyond it
  // (unreadable into its buffer: the default sound).
  const std::string longest(100, 'n'), tooLong(101, 'n');
  const std::string longestFile = "\\Windows\\" + longest + ".wav";
  struct { const char* key; const char* wave; const char* merlin; const char* file; } cases[] = {
      {"Reminders", longest.c_str(), "1", longestFile.c_str()},
      {"Reminders", tooLong.c_str(), "1", "\\Windows\\Alarm1.wav"},
      {"Reminders", "Chime", "1", "\\Windows\\Chime.wav"},
      {"Reminders", "Chime.wav", "1", "\\Windows\\Chime.wav.wav"},
      {"Reminders", "", "1", "\\Windows\\Alarm1.wav"},
      {"Sounds", "Bells", "0", "\\Windows\\Bells.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    Must(std::string("reg set 'HKLM\\Platform' Merlin --dword ") + c.merlin);
    Must(std::string("reg set 'HKCU\\ControlPanel\\Notifications\\") + c.key + "' Wave --sz '" + c.wave + "'");
    journal::Clear();
    ASSERT_EQ(RunMonitor(Note(), "wait 6\ntap-text \"Dismiss\"\n"), 0);
    std::vector<journal::Entry> plays = Events("sound.play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].fields["file"], c.file);
  }
}

TEST_F(ReminderAlarm, SilenceInThePauseEndsTheSoundAndKeepsTheNote) {
  ASSERT_EQ(RunMonitor(Note(), "wait 50\ntap-text \"Silence\"\nwait 300\ntap-text \"Dismiss\"\n"), 0);
  EXPECT_EQ(PlayTimes(), (std::vector<double>{5, 10, 15, 20, 25}));
  EXPECT_EQ(LightModes(), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(Events("db.write").size(), 1u);  // the dismissal's alarm time
}

TEST_F(ReminderAlarm, WhileTheOtherAlarmProgramRunsOnlyTheLightBlinks) {
  const std::string pid = Must("start Tocsinor");
  journal::Clear();
  ASSERT_EQ(RunMonitor(Note(), "wait 420\ntap-text \"Dismiss\"\n"), 0);
  Must("stop " + pid);
  EXPECT_TRUE(Events("sound.play").empty());
  std::vector<journal::Entry> light = Events("light.set");
  ASSERT_EQ(light.size(), 2u);
  EXPECT_EQ(light[0].fields["mode"], 2);
  EXPECT_EQ(light[1].fields["mode"], 0);
  EXPECT_NEAR(SecondsBetween(light[0].time, light[1].time), 420, 1);
}

}  // namespace
}  // namespace pocket::testing
