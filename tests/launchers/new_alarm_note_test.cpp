// The new-alarm-note tool on a device: one editor a start, whatever its
// command line, and a quiet end without the editor library.
#include <gtest/gtest.h>

#include "monitor_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

class NewAlarmNote : public MonitorTest {
 protected:
  std::vector<std::string> Shown(const std::string& event, const char* field) const {
    std::vector<std::string> shown;
    for (const journal::Entry& e : Events(event)) shown.push_back(e.fields[field]);
    return shown;
  }
  // The editor makes the note database with its first note.
  size_t Notes() {
    std::string out;
    return Pocket("db dump --json AlmanorAN", &out) == 0 ? json::parse(out).size() : 0;
  }
  size_t PendingAlarms() {
    size_t count = 0;
    for (const json& n : Notifications()) count += n["application"] == "ALNotification.exe";
    return count;
  }
};

struct EditorCase {
  const char* name;
  const char* commandLine;
  const char* script;
  size_t notes;  // notes saved, each with its first alarm
};

// A tap on the ink writes a dot, which is enough of a note to save.
const EditorCase kEditorCases[] = {
    {"SavedNote", "", "tap 203\ntap-text \"Save\"\n", 1},
    {"CancelledNote", "", "tap 203\ntap-text \"Cancel\"\n", 0},
    {"CommandLineIgnored", "AlarmNote 5 \"third word\"", "tap 203\ntap-text \"Save\"\n", 1},
    {"OptionLikeWordIgnored", "-x", "tap 203\ntap-text \"Cancel\"\n", 0},
};

class NewAlarmNoteEditor : public NewAlarmNote, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(NewAlarmNoteEditor, OpensOneEditorAndEndsWhenItCloses) {
  const EditorCase& c = GetParam();
  journal::Clear();
  ASSERT_EQ(RunProgram("ALNewAlarmNote", c.commandLine, c.script), 0);
  std::vector<std::string> editors;
  for (const std::string& title : Shown("window.foreground", "title"))
    if (title == "New Alarm Note") editors.push_back(title);
  EXPECT_EQ(editors.size(), 1u);
  EXPECT_EQ(Notes(), c.notes);
  EXPECT_EQ(PendingAlarms(), c.notes);
  ASSERT_FALSE(Events("process.exit").empty());
  EXPECT_EQ(Events("process.exit").back().fields["code"], 0);
}

INSTANTIATE_TEST_SUITE_P(, NewAlarmNoteEditor, ::testing::ValuesIn(kEditorCases), CaseName());

TEST_F(NewAlarmNote, WithoutTheEditorLibraryEndsQuietly) {
  Uninstall("\\Windows\\ALTools.dll");
  Uninstall("\\Windows\\ALNewEditUI.dll");
  journal::Clear();
  ASSERT_EQ(RunProgram("ALNewAlarmNote", ""), 0);
  EXPECT_TRUE(Events("window.foreground").empty());
  EXPECT_TRUE(Events("messagebox").empty());
}

TEST_F(NewAlarmNote, ALibraryWithoutCreateAppointmentIsToldThenUsed) {
  Install("\\Windows\\ALTools.dll", "partial_editor.so");
  journal::Clear();
  ASSERT_EQ(RunProgram("ALNewAlarmNote", "", "answer ok\nanswer ok\n"), 0);
  EXPECT_EQ(Shown("messagebox", "text"),
            (std::vector<std::string>{"Could not load CreateAppointmentExtern", "A new note"}));
}

}  // namespace
}  // namespace pocket::testing
