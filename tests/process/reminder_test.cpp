// The device's reminder window, end to end: a reminder added with `pocket
// notify add`, fired with `pocket notify fire`, driven by a script as a user
// answers it; its alert compared with the journal as a table.
#include <nled.h>
#include <notify.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "kernel/clock.h"
#include "process_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

using nlohmann::json;

// One journal entry as the tables below write it.
struct Row {
  std::string program;
  std::string event;
  json fields;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.program << ' ' << row.event << ' ' << row.fields.dump(); }

// What a firing and the reminder window do: every entry but the window
// system's own (foreground, messages) and the screenshots.
std::vector<Row> Alerts() {
  std::vector<Row> rows;
  for (const journal::Entry& e : journal::Read()) {
    bool kept = e.event.starts_with("notify.") || e.event.starts_with("reminder.") || e.event.starts_with("process.") ||
                e.event == "sound.play" || e.event == "light.set";
    if (kept) rows.push_back({e.program, e.event, e.fields});
  }
  return rows;
}

class ReminderTest : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    ASSERT_EQ(Pocket("clock set \"2026-12-16 09:00:00\""), 0);
  }

  // Adds a reminder due at 09:45 with `flags`; its handle.
  int Add(int flags) {
    std::string out;
    EXPECT_EQ(Pocket("notify add --at \"2026-12-16 09:45:00\" --title \"Task Reminder\" --text \"Buy milk\" "
                     "--sound Alarm1.wav --flags " + std::to_string(flags),
                     &out),
              0);
    return std::stoi(out);
  }

  // `pocket notify fire --until TIME` with a script for the reminder
  // windows, under virtual time: the repetition's timer cannot slip in
  // between two steps however slow the machine.
  int Fire(const std::string& until, const std::string& steps, const std::string& options = "") {
    std::string file = (device() / "steps.script").string();
    std::ofstream(file) << steps;
    setenv("POCKET_VIRTUAL_TIME", "1", 1);
    int code = Pocket("notify fire --until \"" + until + "\" --script '" + file + "' " + options);
    unsetenv("POCKET_VIRTUAL_TIME");
    return code;
  }

  json Listed(int handle) {
    std::string out;
    EXPECT_EQ(Pocket("notify list --json", &out), 0);
    for (const json& r : json::parse(out))
      if (r["handle"] == handle) return r;
    return nullptr;
  }

  std::string Light() {
    std::string out;
    EXPECT_EQ(Pocket("light", &out), 0);
    return out;
  }
};

TEST_F(ReminderTest, FiredReminderShowsItsWindowWithSoundAndLightUntilDismissed) {
  const int handle = Add(PUN_LED | PUN_DIALOG | PUN_SOUND | PUN_REPEAT);
  ASSERT_EQ(handle, 1);
  journal::Clear();
  const std::string shots = (device() / "shots").string();
  ASSERT_EQ(Fire("2026-12-16 10:00:00", "shot reminder.png\ntap-text \"Dismiss\"\n", "--shots '" + shots + "'"), 0);

  const std::string reminder = "Reminder.exe", path = "\\Windows\\Reminder.exe";
  const std::vector<Row> expected = {
      {"pocket", "notify.fire", {{"handle", 1}, {"application", "pocket"}, {"arguments", ""}}},
      {"pocket", "notify.reminder",
       {{"handle", 1}, {"application", "pocket"}, {"title", "Task Reminder"}, {"text", "Buy milk"},
        {"sound", "Alarm1.wav"}, {"light", true}}},
      {reminder, "process.start", {{"path", path}, {"arguments", "1"}}},
      {reminder, "reminder.show", {{"handle", 1}, {"title", "Task Reminder"}, {"text", "Buy milk"}}},
      {reminder, "light.set", {{"light", 0}, {"mode", 2}}},
      {reminder, "sound.play", {{"file", "\\Windows\\Alarm1.wav"}, {"left", 65535}, {"right", 65535}}},
      {reminder, "reminder.dismiss", {{"handle", 1}}},
      {reminder, "light.set", {{"light", 0}, {"mode", 0}}},
      {reminder, "process.exit", {{"path", path}, {"code", 0}}},
  };
  EXPECT_EQ(Alerts(), expected);
  EXPECT_TRUE(std::filesystem::exists(device() / "shots" / "reminder.png"));
  EXPECT_EQ(Listed(handle)["status"], "handled");
  EXPECT_EQ(Light(), "light 0: off\n");
}

// An alarm note blinks the light (here: this process) while a reminder comes
// and goes: the light stays on until the last alarm asking for it ends.
TEST_F(ReminderTest, DismissingAReminderLeavesTheLightToAnAlarmStillRinging) {
  Add(PUN_LED | PUN_DIALOG);
  NLED_SETTINGS_INFO light{};
  light.OffOnBlink = NLED_BLINK;
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &light));
  ASSERT_EQ(Fire("2026-12-16 10:00:00", "tap-text \"Dismiss\"\n"), 0);
  EXPECT_EQ(Light(), "light 0: blinking\n");

  light.OffOnBlink = NLED_OFF;
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &light));
  EXPECT_EQ(Light(), "light 0: off\n");
}

TEST_F(ReminderTest, SnoozeMovesTheReminderFiveMinutesOnAndItFiresAgain) {
  const int handle = Add(PUN_DIALOG);
  ASSERT_EQ(Pocket("clock set \"2026-12-16 09:45:00\""), 0);
  ASSERT_EQ(Fire("2026-12-16 09:45:00", "tap-text \"Snooze\"\n"), 0);
  EXPECT_EQ(Listed(handle)["status"], "pending");
  int64_t snoozedTo = 0, earliest = 0, latest = 0;
  ASSERT_TRUE(clock::Parse(Listed(handle)["start"], snoozedTo));
  ASSERT_TRUE(clock::Parse("2026-12-16 09:50:00", earliest));
  ASSERT_TRUE(clock::Parse("2026-12-16 09:51:00", latest));
  EXPECT_GE(snoozedTo, earliest);
  EXPECT_LT(snoozedTo, latest);

  journal::Clear();
  ASSERT_EQ(Fire("2026-12-16 09:49:59", "tap-text \"Dismiss\"\n"), 0);
  EXPECT_TRUE(Alerts().empty());  // not due yet
  ASSERT_EQ(Fire("2026-12-16 09:51:00", "tap-text \"Dismiss\"\n"), 0);
  EXPECT_EQ(Listed(handle)["status"], "handled");
}

// A script that fails says where and why, as `pocket: FILE:LINE: STEP: WHY`,
// and the command exits 1: a step that cannot be done, steps left when the
// program ends; under `notify fire` (the window detached) as under `run`.
TEST_F(ReminderTest, AFailingScriptSaysWhereAndExitsNonZero) {
  const std::string file = (device() / "steps.script").string();
  struct Case {
    const char* steps;
    std::string message;
  };
  const Case cases[] = {
      {"tap-text \"Nope\"\n", "pocket: " + file + ":1: tap-text \"Nope\": "},
      {"tap-text \"Dismiss\"\nshot after.png\nkey escape\n",
       "pocket: " + file + ":2: shot after.png: the program ended before this step (and 1 more)\n"},
  };
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    std::ofstream(file) << c.steps;
    const int handle = Add(PUN_DIALOG);
    std::string out, err;
    EXPECT_EQ(Pocket("notify fire --until \"2026-12-16 10:00:00\" --script '" + file + "'", &out, &err), 1);
    EXPECT_TRUE(out.starts_with("fired " + std::to_string(handle) + ": \\Windows\\Reminder.exe " +
                                std::to_string(handle) + " (pid "))
        << out;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Pocket("run --headless --script '" + file + "' Reminder " + std::to_string(handle), nullptr, &err), 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  unsetenv("POCKET_VIRTUAL_TIME");
}

// What each action flag gives, the window run as any program is run.
struct FlagsCase {
  const char* name;
  int flags;
  const char* steps;
  std::vector<std::string> events;  // the reminder's own, in order
};

class ReminderFlagsTest : public ReminderTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ReminderFlagsTest, TheAlertFollowsTheFlags) {
  const FlagsCase& c = GetParam();
  const int handle = Add(c.flags);
  journal::Clear();
  const std::string file = (device() / "steps.script").string();
  std::ofstream(file) << c.steps;
  std::string script = c.steps[0] ? "--script '" + file + "' " : "";
  ASSERT_EQ(Pocket("run --headless --virtual-time " + script + "Reminder " + std::to_string(handle)), 0);
  std::vector<std::string> events;
  for (const Row& row : Alerts())
    if (!row.event.starts_with("process.")) events.push_back(row.event + (row.event == "light.set" ? " " + row.fields["mode"].dump() : ""));
  EXPECT_EQ(events, c.events);
}

const FlagsCase kFlagsCases[] = {
    {"WindowAlone", PUN_DIALOG, "tap-text \"Dismiss\"\n", {"reminder.show", "reminder.dismiss"}},
    {"Vibration", PUN_DIALOG | PUN_VIBRATE, "tap-text \"Dismiss\"\n",
     {"reminder.show", "reminder.vibrate", "reminder.dismiss"}},
    {"SoundOnce", PUN_DIALOG | PUN_SOUND, "wait 20\ntap-text \"Dismiss\"\n",
     {"reminder.show", "sound.play", "reminder.dismiss"}},
    // Repeated every 3 s for the platform's 10 to 15 s, then no more.
    {"SoundRepeated", PUN_DIALOG | PUN_SOUND | PUN_REPEAT, "wait 20\ntap-text \"Dismiss\"\n",
     {"reminder.show", "sound.play", "sound.play", "sound.play", "sound.play", "sound.play", "reminder.dismiss"}},
    {"RepeatEndsWithTheWindow", PUN_DIALOG | PUN_SOUND | PUN_REPEAT, "wait 4\ntap-text \"Snooze\"\n",
     {"reminder.show", "sound.play", "sound.play", "notify.replace", "reminder.snooze"}},
    {"ClosedUnanswered", PUN_DIALOG | PUN_LED, "key escape\n",
     {"reminder.show", "light.set 2", "reminder.close", "light.set 0"}},
    // Without a window there is nothing to answer: the light stays on.
    {"NoWindow", PUN_LED | PUN_SOUND | PUN_REPEAT, "", {"light.set 2", "sound.play"}},
};
INSTANTIATE_TEST_SUITE_P(Flags, ReminderFlagsTest, ::testing::ValuesIn(kFlagsCases), CaseName());

// `notify add` refuses what describes no registration.
TEST_F(ReminderTest, AddRefusesIncompleteOrContradictoryOptions) {
  const std::pair<const char*, int> cases[] = {
      {"--title T --text X", 2},
      {"--at 10:00 --title T --text X", 2},
      {"--at \"2026-12-16 10:00:00\"", 2},
      {"--at \"2026-12-16 10:00:00\" --run Probe --title T", 2},
      {"--at \"2026-12-16 10:00:00\" --args x", 2},
      {"--at \"2026-12-16 10:00:00\" --run Nothing", 1},
  };
  for (auto [options, code] : cases) {
    std::string err;
    EXPECT_EQ(Pocket(std::string("notify add ") + options, nullptr, &err), code) << options;
    EXPECT_FALSE(err.empty()) << options;
  }
  std::string out;
  ASSERT_EQ(Pocket("notify add --at \"2026-12-16 10:00:00\" --run probe --args \"exit 3\"", &out), 0);
  json listed = Listed(std::stoi(out));
  EXPECT_EQ(listed["type"], "time");
  EXPECT_EQ(listed["application"], "\\Windows\\Probe.exe");
  EXPECT_EQ(listed["arguments"], "exit 3");
  EXPECT_EQ(listed["start"], "2026-12-16 10:00:00");
}

}  // namespace
}  // namespace pocket::testing
