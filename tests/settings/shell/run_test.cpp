// The wizard as a user runs it: `pocket run --virtual-time --script`, then
// what the journal shows.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <Almanor.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/clock.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

using nlohmann::json;

// Runs the wizard as a program of its own through the `pocket` tool and reads what it did back
// from the device journal. Each test starts from a device freshly set up by `pocket init`.
class WizardRun : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(Pocket("init"), 0);
  }

  // Runs the wizard with `script`; the exit code of `pocket run`.
  int Run(const std::string& script, const std::string& arguments) {
    // The script goes in a file on the device, and its path is handed to `pocket run`.
    const std::filesystem::path file = device() / "script.txt";
    std::ofstream(file) << script;
    std::string out, err;
    int code = Pocket("run --virtual-time --script " + file.string() + " ALSettings " + arguments, &out, &err);
    EXPECT_EQ(code, 0) << out << err;
    return code;
  }

  // `journal --json` prints one JSON object per line. Blank lines are skipped.
  std::vector<json> Journal() {
    std::string out;
    EXPECT_EQ(Pocket("journal --json", &out), 0);
    std::vector<json> entries;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) entries.push_back(json::parse(line));
    return entries;
  }

  // Starts the stand-in main application and waits until its window is up.
  void StartMainApplication() {
    ASSERT_EQ(Pocket("start Almanor"), 0);
    WaitForWindow(ALMANOR_CLASS, ALMANOR_TITLE);
  }

  static void WaitForWindow(const wchar_t* windowClass, const wchar_t* title) {
    // Polls every 25 ms, up to 400 times (about ten seconds), before failing.
    for (int i = 0; i < 400 && !FindWindowW(windowClass, title); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_NE(FindWindowW(windowClass, title), nullptr);
  }

  void RemoveInstallKey() { ASSERT_EQ(Pocket("reg delete \"HKLM\\SOFTWARE\\Apps\\Velmor Almanor 4\" InstallDir"), 0); }
};

bool FromWizard(const json& entry) { return entry.value("program", "") == "ALSettings.exe"; }
bool IsSave(const json& entry) {
  // Any journal event of the wizard whose name starts with "registry." counts as a save.
  return FromWizard(entry) && entry.value("event", "").rfind("registry.", 0) == 0;
}
bool IsMainApplicationStart(const json& entry) {
  // A start of Almanor.exe by any program counts here, not only one by the wizard.
  return entry.value("event", "") == "process.start" && entry.value("path", "").find("Almanor.exe") != std::string::npos;
}
bool IsCloseToMainApplication(const json& entry) {
  return FromWizard(entry) && entry.value("event", "") == "message.send" && entry.value("to_title", "") == "Almanor:4";
}

// An entry's device time in milliseconds, date and all: a run may cross midnight.
int64_t Milliseconds(const json& entry) {
  int64_t ms = 0;
  // If the time can't be parsed, this fails the test and gives 0.
  EXPECT_TRUE(clock::Parse(entry.value("time", ""), ms)) << entry.dump();
  return ms;
}

// One way to end a run. `installKey` false removes the install folder's value first. `saved` and
// `started` are what the journal must show.
struct EndCase {
  const char* name;
  const char* arguments;  // empty: wizard mode
  const char* script;
  bool installKey;
  bool saved;
  bool started;
};

// Without the install key nothing is started, even in tabbed mode. Wizard mode never starts the
// main application.
const EndCase kEndCases[] = {
    {"WizardCancel", "", "tap-text \"Cancel\"\n", true, false, false},
    {"WizardFinish", "", "tap-text \"Finish\"\n", true, true, false},
    {"WizardCtrlQ", "", "key ctrl+q\n", true, true, false},
    {"WizardOkButton", "", "answer ok\n", true, true, false},
    {"TabbedCancel", "tabbed", "tap-text \"Cancel\"\n", true, false, true},
    {"TabbedFinish", "tabbed", "tap-text \"Finish\"\n", true, true, true},
    {"TabbedOneBlank", "\" \"", "tap-text \"Finish\"\n", true, true, true},
    {"TabbedWithoutInstallKey", "tabbed", "tap-text \"Finish\"\n", false, true, false},
};

class Ends : public WizardRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, SaveAndRestartAsTheModeAndButtonSay) {
  const EndCase& c = GetParam();
  if (!c.installKey) RemoveInstallKey();
  // Cleared after the setup, so that only this run's entries are read.
  ASSERT_EQ(Pocket("journal clear"), 0);
  Run(c.script, c.arguments);
  // A started program journals its own start, maybe after `pocket run` returned.
  if (c.started) WaitForWindow(ALMANOR_CLASS, ALMANOR_TITLE);
  else EXPECT_TRUE(WaitUntilQuiet()) << "a program still runs on the device";
  const std::vector<json> journal = Journal();
  EXPECT_EQ(std::any_of(journal.begin(), journal.end(), IsSave), c.saved);
  EXPECT_EQ(std::any_of(journal.begin(), journal.end(), IsMainApplicationStart), c.started);
}

INSTANTIATE_TEST_SUITE_P(Wizard, Ends, ::testing::ValuesIn(kEndCases),
                         CaseName());

// The road of one change with the main application running: closed at the
// start, the settings written, then started again.
TEST_F(WizardRun, TabbedFinishClosesSavesAndRestartsInThisOrder) {
  StartMainApplication();
  // Cleared after the main application is up, so its first start doesn't count as the restart.
  ASSERT_EQ(Pocket("journal clear"), 0);
  Run("tap-text \"General\"\nselect 1018 \"30 min\"\ntap-text \"Finish\"\n", "tabbed");
  WaitForWindow(ALMANOR_CLASS, ALMANOR_TITLE);

  enum Kind { kClose, kSave, kStart };
  std::vector<Kind> kinds;
  std::vector<int64_t> times;
  for (const json& entry : Journal()) {
    Kind kind;
    if (IsCloseToMainApplication(entry)) kind = kClose;
    else if (IsSave(entry)) kind = kSave;
    else if (IsMainApplicationStart(entry)) kind = kStart;
    else continue;
    // Consecutive entries of one kind collapse into one, so several close messages or registry
    // writes count once. The order must then be exactly close, save, start.
    if (!kinds.empty() && kinds.back() == kind) continue;
    kinds.push_back(kind);
    // Each kind keeps the time of its first entry.
    times.push_back(Milliseconds(entry));
  }
  ASSERT_EQ(kinds, (std::vector<Kind>{kClose, kSave, kStart}));
  // The first write may come no sooner than one close wait after the first close message.
  EXPECT_GE(times[1] - times[0], ALMANOR_CLOSE_WAIT_MS) << "the wait after the close message";
  std::string reminder;
  // The reminder chosen in the script must be the value stored.
  ASSERT_EQ(Pocket("reg get 'HKCU\\Software\\Velmor\\Almanor4\\CAV' ReminderDefaultTime", &reminder), 0);
  EXPECT_EQ(reminder, "30\n") << "the reminder chosen on the way";
}

TEST_F(WizardRun, TabbedStartWithoutMainApplicationDoesNotWait) {
  ASSERT_EQ(Pocket("journal clear"), 0);
  Run("tap-text \"Finish\"\n", "tabbed");
  const std::vector<json> journal = Journal();
  EXPECT_FALSE(std::any_of(journal.begin(), journal.end(), IsCloseToMainApplication));
  // The wizard's own start is the earliest point it could save from.
  auto start = std::find_if(journal.begin(), journal.end(),
                            [](const json& e) { return FromWizard(e) && e.value("event", "") == "process.start"; });
  auto save = std::find_if(journal.begin(), journal.end(), IsSave);
  ASSERT_NE(start, journal.end());
  ASSERT_NE(save, journal.end());
  // With no main application to close, the save comes within one close wait of the start.
  EXPECT_LT(Milliseconds(*save) - Milliseconds(*start), ALMANOR_CLOSE_WAIT_MS);
}

// A second start hands over to the wizard that is open; with a command line
// it has closed the main application all the same.
TEST_F(WizardRun, ASecondStartBringsTheFirstToTheFront) {
  std::string pid;
  // `pocket start` prints the process ID, and its first line is used to stop the wizard at the
  // end.
  ASSERT_EQ(Pocket("start ALSettings", &pid), 0);
  WaitForWindow(L"ALWIZARD", L"Almanor Settings");
  StartMainApplication();
  ASSERT_EQ(Pocket("journal clear"), 0);

  // With an empty script, the second start must close the main application, bring the open wizard
  // forward and save nothing.
  Run("", "tabbed");
  const std::vector<json> journal = Journal();
  EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), IsCloseToMainApplication));
  EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const json& e) {
    return e.value("event", "") == "window.foreground" && e.value("class", "") == "ALWIZARD";
  }));
  EXPECT_FALSE(std::any_of(journal.begin(), journal.end(), IsSave));
  EXPECT_EQ(Pocket("stop " + pid.substr(0, pid.find_first_of("\r\n"))), 0);
}

TEST_F(WizardRun, ACloseFromOutsideEndsWithoutSavingAndStillRestarts) {
  std::string pid;
  ASSERT_EQ(Pocket("start ALSettings tabbed", &pid), 0);
  WaitForWindow(L"ALWIZARD", L"Almanor Settings");
  ASSERT_EQ(Pocket("journal clear"), 0);
  // Stopping the wizard from outside must leave no save, but the main application must still be
  // started again and the wizard must exit with 0.
  ASSERT_EQ(Pocket("stop " + pid.substr(0, pid.find_first_of("\r\n"))), 0);
  WaitForWindow(ALMANOR_CLASS, ALMANOR_TITLE);

  const std::vector<json> journal = Journal();
  EXPECT_FALSE(std::any_of(journal.begin(), journal.end(), IsSave));
  EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), IsMainApplicationStart));
  EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const json& e) {
    return FromWizard(e) && e.value("event", "") == "process.exit" && e.value("code", -1) == 0;
  }));
}

}  // namespace
}  // namespace pocket::testing
