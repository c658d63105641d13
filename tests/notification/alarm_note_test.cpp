// The alarm note dialog end to end: which notes open, what each closing
// command writes and registers, and the libraries it binds.
#include <gtest/gtest.h>

#include <ALNewEditUI.h>

#include <chrono>
#include <fstream>

#include "monitor_fixture.h"

namespace pocket::testing {
namespace {

class AlarmNote : public MonitorTest {
 protected:
  std::string Note(CEOID note) const { return "AlarmNote " + std::to_string(note); }
  bool Shown() { return !Events("light.set").empty(); }
  // A file of the device's file system, with these bytes.
  void WriteDeviceFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::filesystem::create_directories((device() / "fs" / path).parent_path());
    std::ofstream(device() / "fs" / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
  }
  json Record(CEOID note) {
    for (const json& r : Records("AlmanorAN"))
      if (r["oid"] == note) return r["props"];
    return json();
  }
  // Registrations of the monitor's next start.
  json Snoozes() {
    json found = json::array();
    for (const json& n : Notifications())
      if (n["application"] == "ALNotification.exe" && n["type"] == "time") found.push_back(n);
    return found;
  }
};

TEST_F(AlarmNote, OpensOnlyANoteThatExistsAndHasInk) {
  const std::vector<BYTE> ink = SomeInk();
  std::vector<BYTE> damaged = ink;
  damaged[8] ^= 0xFF;
  WriteDeviceFile("My Documents/good.ink", ink);
  WriteDeviceFile("My Documents/damaged.ink", damaged);
  struct Case {
    const char* name;
    const std::vector<BYTE>* blob;
    const wchar_t* file;
    bool shown;
  } cases[] = {
      {"the file loads", nullptr, L"\\My Documents\\good.ink", true},
      {"the file is missing: the record's ink", &ink, L"\\My Documents\\gone.ink", true},
      {"neither", nullptr, L"\\My Documents\\gone.ink", false},
      {"damaged file and damaged ink: shown empty", &damaged, L"\\My Documents\\damaged.ink", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CEOID note = AddNote(c.blob, c.file);
    journal::Clear();
    ASSERT_EQ(RunMonitor(Note(note), c.shown ? "tap-text \"Dismiss\"\n" : ""), 0);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(Events("sound.play").empty());
  }
  journal::Clear();
  ASSERT_EQ(RunMonitor("AlarmNote 5000"), 0);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Events("db.write").empty());
}

struct SnoozeCase {
  const char* clock;
  const char* choice;
  const char* registered;
};

// Real seconds since `set`: how far past the time the test set the program's
// clock can be when it first reads it (a slow start moves it on, no more).
double SecondsSince(std::chrono::steady_clock::time_point set) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - set).count();
}

TEST_F(AlarmNote, SnoozeRegistersTheNextStartAndWritesTheAlarmTime) {
  const SnoozeCase cases[] = {
      {"2026-12-16 14:20:10", "1 Hour", "2026-12-16 15:20:10"},
      {"2026-03-31 23:30:00", "Tomorrow 8 AM", "2026-04-01 07:59:55"},
      {"2026-12-31 23:30:00", "Tomorrow 8 AM", "2027-01-01 07:59:55"},
      {"2026-12-16 16:30:00", "Today 5 PM", "2026-12-16 16:59:55"},
  };
  const std::vector<BYTE> ink = SomeInk();
  for (const SnoozeCase& c : cases) {
    SCOPED_TRACE(c.choice);
    const CEOID note = AddNote(&ink);
    const auto set = std::chrono::steady_clock::now();
    Must(std::string("clock set '") + c.clock + "'");
    ASSERT_EQ(RunMonitor(Note(note), "tap-text \"Snooze\"\ntap-text \"" + std::string(c.choice) + "\"\n"), 0);
    const double started = SecondsSince(set);
    const json snooze = Snoozes().back();
    EXPECT_EQ(snooze["arguments"], Note(note));
    const double late = SecondsBetween(c.registered, snooze["start"]);
    EXPECT_GE(late, 0);
    EXPECT_LE(late, started);  // the moment of the tap, for a span from now
    const json props = Record(note);
    EXPECT_EQ(props["0x00020040"], snooze["start"]);
    EXPECT_EQ(props["0x00040013"], snooze["handle"]);
  }
}

// "Today 5 PM" at 18:30 would bring the note straight back: it shows greyed,
// a tap on it chooses nothing, and the user picks another time.
TEST_F(AlarmNote, AChoiceAlreadyPastCannotBeChosen) {
  const std::vector<BYTE> ink = SomeInk();
  const CEOID note = AddNote(&ink);
  Must("clock set '2026-12-16 18:30:00'");
  ASSERT_EQ(RunMonitor(Note(note), "tap-text \"Snooze\"\ntap-text \"Today 5 PM\"\ntap-text \"Tomorrow 8 AM\"\n"), 0);
  ASSERT_EQ(Snoozes().size(), 1u);
  EXPECT_EQ(Snoozes()[0]["start"], "2026-12-17 07:59:55");
}

TEST_F(AlarmNote, TappingTheInkOrSilencingStopsTheAlarmAndTheNoteStays) {
  const std::vector<BYTE> ink = SomeInk();
  const CEOID note = AddNote(&ink);
  const auto set = std::chrono::steady_clock::now();
  Must("clock set '2026-12-16 10:00:00'");
  ASSERT_EQ(RunMonitor(Note(note), "wait 7\ntap 1074\nwait 100\ntap-text \"Dismiss\"\n"), 0);
  const double started = SecondsSince(set);
  EXPECT_EQ(Events("sound.play").size(), 1u);
  // Done writes the moment of closing, not of the tap.
  const double done = SecondsBetween("2026-12-16 10:00:00", Record(note)["0x00020040"]);
  EXPECT_GE(done, 107);
  EXPECT_LE(done, 107 + started);
  EXPECT_TRUE(Snoozes().empty());
}

TEST_F(AlarmNote, DeleteRemovesTheRecordEvenWhenItsFileCannotBeDeleted) {
  const std::vector<BYTE> ink = SomeInk();
  // A folder where the note file should be: it cannot be deleted as a file.
  std::filesystem::create_directories(device() / "fs" / "My Documents" / "stuck.ink");
  const CEOID note = AddNote(&ink, L"\\My Documents\\stuck.ink");
  WriteDeviceFile("My Documents/kept.ink", ink);
  const CEOID other = AddNote(nullptr, L"\\My Documents\\kept.ink");
  journal::Clear();
  ASSERT_EQ(RunMonitor(Note(note), "tap-text \"Delete\"\n"), 0);
  EXPECT_TRUE(Record(note).is_null());
  EXPECT_TRUE(Events("file.delete").empty());

  ASSERT_EQ(RunMonitor(Note(other), "tap-text \"Delete\"\n"), 0);
  EXPECT_TRUE(Record(other).is_null());
  ASSERT_EQ(Events("file.delete").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(device() / "fs" / "My Documents" / "kept.ink"));
}

TEST_F(AlarmNote, WithoutTheResourceLibraryTheNoteShowsUntitledWithoutMenu) {
  const std::vector<BYTE> ink = SomeInk();
  const CEOID note = AddNote(&ink);
  Uninstall("\\Windows\\ALResources.dll");
  journal::Clear();
  ASSERT_EQ(RunMonitor(Note(note), "answer ok\n"), 0);
  ASSERT_FALSE(Events("window.foreground").empty());
  EXPECT_EQ(Events("window.foreground")[0].fields["title"], "");
  EXPECT_FALSE(Record(note).is_null());
}

TEST_F(AlarmNote, TheEditorLibraryIsBoundByNameFirstAsTheToolsLibrary) {
  const std::vector<BYTE> ink = SomeInk();
  const CEOID note = AddNote(&ink);
  // A library under the first name that lacks CreateAppointmentExtern.
  ASSERT_EQ(Pocket("init"), 0);
  Install("\\Windows\\ALTools.dll", "partial_editor.so");
  journal::Clear();
  ASSERT_EQ(RunMonitor(Note(note), "answer ok\ntap-text \"Dismiss\"\n"), 0);
  std::vector<journal::Entry> boxes = Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].fields["text"], "Could not load CreateAppointmentExtern");
  EXPECT_EQ(boxes[0].fields["caption"], "Error");
  EXPECT_TRUE(Shown());

  Uninstall("\\Windows\\ALTools.dll");
  Uninstall("\\Windows\\ALNewEditUI.dll");
  journal::Clear();
  ASSERT_EQ(RunMonitor(Note(note)), 0);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace pocket::testing
