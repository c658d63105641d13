// `make run` without a display: the story's key facts are in its account, on
// the device of its own that it made and in that device's journal, nothing it
// started is left running, and the user's device is as it was. A stage whose
// program is not built yet must say it was skipped.
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;

// One expected fact. `pattern` is a std::regex searched for anywhere in the text, and `where` only
// names the fact in a failure message.
struct Fact {
  const char* where;  // what the fact is read from, for the failure message
  const char* pattern;
};

// RunMain must come first, because it fills account_, shots_ and story_, which PocketOutput and
// TearDown then use.
class Story : public DeviceTest {
 protected:
  // Runs the script as `make run` does; its exit code, its account in `account_`.
  int RunMain() {
    // The script gets this test's device and headless mode; stderr joins stdout, so the account
    // holds both.
    const std::string command = "POCKET_DEVICE='" + device().string() + "' POCKET_HEADLESS=1 bash " +
                                POCKET_SOURCE_DIR "/tools/run-main.sh " POCKET_BUILD_DIR " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) account_.append(chunk, n);
    const int status = pclose(pipe);
    std::smatch found;
    // Both paths are taken from lines the script prints, and either stays empty if its line is
    // missing.
    if (std::regex_search(account_, found, std::regex("== Screenshots: (\\S+)"))) shots_ = found[1].str();
    if (std::regex_search(account_, found, std::regex("Device of this run: (\\S+)"))) story_ = found[1].str();
    // Returns -1 when popen failed or the script did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What `pocket ARGS` prints about the story's device.
  std::string PocketOutput(const std::string& args) {
    std::string out;
    // --device points pocket at the story's device, not at the fixture's own.
    EXPECT_EQ(Pocket("--device '" + story_ + "' " + args, &out), 0) << "pocket " << args;
    return out;
  }

  // What a user would see changed on their own device.
  std::string UserDeviceState() {
    std::string state;
    // The four outputs are joined, so one string comparison before and after the run covers all
    // four at once.
    for (const char* command : {"reg export", "db list --json", "notify list --json", "journal"}) {
      std::string out;
      EXPECT_EQ(Pocket(command, &out), 0) << "pocket " << command;
      state += out;
    }
    return state;
  }

  void TearDown() override {
    // Removes the folder holding the story's device; the screenshots sit in that same folder, so
    // they go too.
    if (!story_.empty()) fs::remove_all(fs::path(story_).parent_path());
    // The base TearDown then ends any process still listed and removes the test's own device.
    DeviceTest::TearDown();
  }

  void ExpectAll(const std::string& text, const char* where, const std::vector<Fact>& facts) {
    for (const Fact& fact : facts)
      EXPECT_TRUE(std::regex_search(text, std::regex(fact.pattern)))
          << where << " lacks " << fact.where << " (/" << fact.pattern << "/):\n" << text;
  }

  // Each fact found after the one before it.
  void ExpectInOrder(const std::string& text, const char* where, const std::vector<Fact>& facts) {
    // Each search starts where the previous match ended, so the facts must appear in the given
    // order. The first missing fact stops the check, and later facts go unreported.
    auto from = text.cbegin();
    for (const Fact& fact : facts) {
      std::smatch found;
      if (!std::regex_search(from, text.cend(), found, std::regex(fact.pattern))) {
        ADD_FAILURE() << where << " lacks " << fact.where << " (/" << fact.pattern << "/) after what came before:\n"
                      << text;
        return;
      }
      from = found[0].second;
    }
  }

  std::string account_;
  std::string shots_;
  std::string story_;
};

TEST_F(Story, TheHeadlessRunTellsTheWholeStoryOnItsOwnDeviceAndEndsWhatItStarted) {
  // The user's device is given 45 min, while the account must show 15 as the old value. A story
  // that read the user's device would therefore fail.
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Velmor\\Almanor4\\CAV' ReminderDefaultTime --dword 45"), 0);
  const std::string userDevice = UserDeviceState();
  ASSERT_EQ(RunMain(), 0) << account_;
  EXPECT_EQ(UserDeviceState(), userDevice) << "the story changed the user's device";
  ASSERT_FALSE(story_.empty()) << account_;
  // The screenshots folder sits beside the story's device.
  EXPECT_EQ(fs::path(shots_).parent_path(), fs::path(story_).parent_path());
  const std::string journal = PocketOutput("journal");

  ExpectAll(account_, "the account",
            {
                {"the stored 15 min in the registry diff", R"(\n-"ReminderDefaultTime"=dword:0000000f\n)"},
                {"the wizard's 30 min in the registry diff", R"(\n\+"ReminderDefaultTime"=dword:0000001e\n)"},
                {"the changed default told", R"(\nReminderDefaultTime was 15, is now 30\n)"},
                {"the main application started again after Finish", R"(Running programs after Finish:\n\d+ +\\Program Files\\Almanor\\Almanor\.exe)"},
                {"the end of what it started", R"(ending \\Program Files\\Almanor\\Almanor\.exe)"},
            });
  ExpectAll(journal, "the journal",
            {
                {"the wizard's write of 30 min", R"(ALSettings\.exe.*registry\.set  data=30  key=HKEY_CURRENT_USER\\Software\\Velmor\\Almanor4\\CAV  type=REG_DWORD  value=ReminderDefaultTime\n)"},
                {"the tab launcher started by the Tasks shortcut", R"(ALTabLauncher\.exe.*process\.start  arguments=3 )"},
                {"the launcher telling the main application", R"(ALTabLauncher\.exe.*message\.send .*to_class=CeWnd:Almanor)"},
            });

  // Reminder and alarm-note facts are checked only when ALNotification is built; otherwise the
  // account must say it was skipped.
  if (fs::exists(BinaryPath("ALNotification"))) {
    const std::string reminders = PocketOutput("notify list");
    ExpectAll(reminders, "the notifications",
              {
                  {"the dismissed reminder of the first task", R"(user +handled .*"Task Reminder")"},
                  {"the pending reminder of the second task", R"(user +pending .*"Task Reminder")"},
              });
    // Two lines with user pending would mean the completed task got a reminder too, so only one is
    // allowed.
    EXPECT_FALSE(std::regex_search(reminders, std::regex("user +pending[^\n]*\n(.*\n)*.*user +pending")))
        << "the completed task got a reminder:\n" << reminders;
    ExpectAll(journal, "the journal",
              {
                  {"the reminder window", R"(Reminder\.exe.*reminder\.show .*text=Buy milk)"},
                  {"its sound", R"(Reminder\.exe.*sound\.play  file=\\Windows\\Alarm1\.wav)"},
                  {"its flashing light", R"(Reminder\.exe.*light\.set  light=0  mode=2)"},
                  {"the tap on Dismiss", R"(Reminder\.exe.*reminder\.dismiss)"},
              });
    // The note fires first under its full path, then after the snooze under the bare name the
    // snooze registered. Each firing is followed by the note starting again and playing its sound.
    ExpectInOrder(journal, "the journal",
                  {
                      {"the alarm note's first alarm",
                       R"(pocket\[.*notify\.fire  application=\\Windows\\ALNotification\.exe  arguments=AlarmNote 1 )"},
                      {"the note shown", R"(ALNotification\.exe.*process\.start  arguments=AlarmNote 1 )"},
                      {"its blinking light", R"(ALNotification\.exe.*light\.set  light=0  mode=2\n)"},
                      {"its sound", R"(ALNotification\.exe.*sound\.play  file=\\Windows\\Alarm1\.wav )"},
                      {"the snooze", R"(ALNotification\.exe.*notify\.set  application=ALNotification\.exe  arguments=AlarmNote 1 .*type=time\n)"},
                      {"the light out", R"(ALNotification\.exe.*light\.set  light=0  mode=0\n)"},
                      {"the note back after its snooze",
                       R"(pocket\[.*notify\.fire  application=ALNotification\.exe  arguments=AlarmNote 1 )"},
                      {"shown again", R"(ALNotification\.exe.*process\.start  arguments=AlarmNote 1 )"},
                      {"its sound again", R"(ALNotification\.exe.*sound\.play  file=\\Windows\\Alarm1\.wav )"},
                  });
    ExpectAll(reminders, "the notifications",
              {
                  {"the note's first alarm, answered", R"(time +handled .*\\Windows\\ALNotification\.exe AlarmNote 1\n)"},
                  {"its snooze, answered", R"(time +handled .* ALNotification\.exe AlarmNote 1\n)"},
              });
    // Both firings were handled, so no AlarmNote entry may still be pending.
    EXPECT_FALSE(std::regex_search(reminders, std::regex("pending.*AlarmNote"))) << reminders;
  } else {
    ExpectAll(account_, "the account", {{"the skipped sync", "skipped: ALNotification"}});
  }

  ASSERT_FALSE(shots_.empty()) << account_;
  // Screenshots 1, 2, 3 and 5 come from every run; 4, 6, 7 and 8 appear only when ALNotification
  // is built.
  for (const char* shot : {"1-start.png", "2-general.png", "3-30-min.png", "5-programs.png"})
    EXPECT_TRUE(fs::exists(fs::path(shots_) / shot)) << shot;
  if (fs::exists(BinaryPath("ALNotification"))) {
    for (const char* shot : {"4-reminder.png", "6-alarm-note.png", "7-snooze.png", "8-back.png"})
      EXPECT_TRUE(fs::exists(fs::path(shots_) / shot)) << shot;
  }
  // An empty process list for the story's device means everything the story started was ended.
  EXPECT_EQ(PocketOutput("ps"), "");
}

}  // namespace
}  // namespace pocket::testing
