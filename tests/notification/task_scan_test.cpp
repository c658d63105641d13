// Task reminders after a synchronisation, end to end: tasks imported with
// `pocket db import`, the monitor started by `pocket event sync` or run
// directly, and the registrations and task records it left.
#include <notify.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "monitor_fixture.h"

namespace pocket::testing {
namespace {

// Name of the database that the tests import tasks into and read back.
const char kTasks[] = "Tasks Database";
// Property that holds a task's stored registration handle; StoredHandles reads it, and one test
// seeds it with 0.
const char kHandle[] = "0x00020003";

// Wraps props as an import record. An empty subject writes no subject property at all, so
// StoredHandles files that task under "".
json Task(const std::string& subject, json props) {
  if (!subject.empty()) props["0x0037001F"] = subject;
  return {{"props", props}};
}

// Props of a task whose reminder is set: flag 1, the lead in minutes and the due time. Tests erase
// or override one of the three to show each is needed; lead 15 at the default time is expected to
// start at 09:45:00.
json Reminded(int lead, const std::string& time = "2026-12-16 10:00:00") {
  return {{"0x45030002", 1}, {"0x45010003", lead}, {"0x41050040", time}};
}

class TaskScan : public MonitorTest {
 protected:
  // The registrations of the Tasks application by task subject: start time and text.
  std::map<std::string, json> RemindersByText() {
    // Keyed by text, so two registrations with the same text would keep only the last one seen;
    // the tests give each task a distinct subject.
    std::map<std::string, json> found;
    for (const json& n : Notifications())
      if (n["application"] == "TASKS.EXE") found[n["text"]] = n;
    return found;
  }
  // The handle stored in each task, by subject ("" for none stored).
  std::map<std::string, json> StoredHandles() {
    std::map<std::string, json> found;
    for (const json& r : Records(kTasks)) {
      const json& props = r["props"];
      // A task without a subject property is filed under "", the same key as the unnamed task's
      // registration text.
      std::string subject = props.contains("0x0037001F") ? props["0x0037001F"].get<std::string>() : "";
      // Null json where no handle is stored, so it compares equal to the null expected for a task
      // without a reminder.
      found[subject] = props.contains(kHandle) ? props[kHandle] : json();
    }
    return found;
  }
};

TEST_F(TaskScan, RegistersOneReminderPerTaskWithItsReminderSet) {
  // Each variant below starts from a fully set reminder and changes exactly one thing: completion
  // 1 or 0, the flag 0 or erased, or the time or lead erased.
  json completedOne = Reminded(15);
  completedOne["0x410F0002"] = 1;
  json openOne = Reminded(15);
  openOne["0x410F0002"] = 0;
  json flagOff = Reminded(15);
  flagOff["0x45030002"] = 0;
  json flagAbsent = Reminded(15);
  flagAbsent.erase("0x45030002");
  json timeAbsent = Reminded(15);
  timeAbsent.erase("0x41050040");
  json leadAbsent = Reminded(15);
  leadAbsent.erase("0x45010003");
  // Of these ten tasks only three are expected to register: the open one, the negative lead and
  // the unnamed one. 1601-01-01 00:05:00 less 15 minutes is 1600-12-31 23:50:00, so that task gets
  // none.
  Import(kTasks, json::array({
                     Task("fifteen before", openOne),
                     Task("fifteen after", Reminded(-15)),
                     Task("lead zero", Reminded(0)),
                     Task("completed", completedOne),
                     Task("", Reminded(15, "2026-12-17 08:00:00")),
                     Task("flag off", flagOff),
                     Task("flag absent", flagAbsent),
                     Task("time absent", timeAbsent),
                     Task("lead absent", leadAbsent),
                     // Applying the lead leaves the times the platform can name.
                     Task("before all time", Reminded(15, "1601-01-01 00:05:00")),
                 }));
  // Starts the monitor with the after-sync argument; it must exit with 0.
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);

  std::map<std::string, json> reminders = RemindersByText();
  ASSERT_EQ(reminders.size(), 3u);
  // The start is the due time minus the lead: 10:00 - 15 min = 09:45. A negative lead moves it
  // later: 10:00 + 15 min = 10:15.
  EXPECT_EQ(reminders["fifteen before"]["start"], "2026-12-16 09:45:00");
  EXPECT_EQ(reminders["fifteen after"]["start"], "2026-12-16 10:15:00");
  // The unnamed task registers with empty text; its own due time, 2026-12-17 08:00, less 15
  // minutes gives 07:45.
  EXPECT_EQ(reminders[""]["start"], "2026-12-17 07:45:00");
  // Every registration carries the same title, flags, sound and type, whatever the task.
  for (const auto& [text, n] : reminders) {
    EXPECT_EQ(n["title"], "Task Reminder");
    EXPECT_EQ(n["flags"], 29);
    EXPECT_EQ(n["sound"], "Alarm1.wav");
    EXPECT_EQ(n["type"], "user");
  }
  std::map<std::string, json> handles = StoredHandles();
  for (const auto& [subject, handle] : handles) {
    SCOPED_TRACE(subject);
    // A registered task must have stored exactly its registration's handle, and every other task
    // must have none. The count check keeps reminders[] from inserting an empty entry.
    EXPECT_EQ(handle, reminders.count(subject) ? reminders[subject]["handle"] : json());
  }
  // The scan raises its thread priority once per run. The setting test uses the absence of this
  // event to show the scan never got that far.
  ASSERT_EQ(Events("thread.priority").size(), 1u);
  EXPECT_EQ(Events("thread.priority")[0].fields["priority"], 6);
}

TEST_F(TaskScan, ASecondScanMovesEachReminderInsteadOfAddingOne) {
  // Both tasks are due at the default 10:00, with leads of 15 and 30 minutes.
  Import(kTasks, json::array({Task("Buy milk", Reminded(15)), Task("Call home", Reminded(30))}));
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  std::map<std::string, json> first = RemindersByText();
  ASSERT_EQ(first.size(), 2u);

  // The lead and the subject change; only the time follows.
  json records = Records(kTasks);
  // Only Buy milk's props are replaced; Call home is imported again unchanged.
  for (json& r : records) {
    if (r["props"]["0x0037001F"] != "Buy milk") continue;
    r["props"] = {{"0x45010003", 60}, {"0x0037001F", "Buy oat milk"}};
  }
  Import(kTasks, records);
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);

  std::map<std::string, json> second = RemindersByText();
  ASSERT_EQ(second.size(), 2u);
  // The handle is the same, so the reminder was moved and not re-created. Its text stays the old
  // subject, while its start follows the new lead: 10:00 - 60 min = 09:00.
  EXPECT_EQ(second["Buy milk"]["handle"], first["Buy milk"]["handle"]);
  EXPECT_EQ(second["Buy milk"]["start"], "2026-12-16 09:00:00");
  EXPECT_EQ(second["Call home"]["start"], "2026-12-16 09:30:00");
  // The two sets come from the first scan only. The second scan replaces both registrations,
  // including Call home's, whose props did not change.
  EXPECT_EQ(Events("notify.set").size(), 2u);
  EXPECT_EQ(Events("notify.replace").size(), 2u);
}

TEST_F(TaskScan, AStoredHandleTheServiceForgotLeavesTheTaskWithoutReminder) {
  Import(kTasks, json::array({Task("Buy milk", Reminded(15))}));
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  // The handle the first scan stored. Clearing it from the notification service leaves the task
  // holding a handle the service no longer knows.
  const json handle = StoredHandles()["Buy milk"];
  Must("notify clear " + handle.dump());

  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  // No new registration is made for such a task, and its stored handle is left as it was.
  EXPECT_TRUE(RemindersByText().empty());
  EXPECT_EQ(StoredHandles()["Buy milk"], handle);
}

// A stored handle of 0 is an earlier registration that failed: the task is
// registered again, and its new handle stored.
TEST_F(TaskScan, AStoredHandleOfZeroIsRegisteredAgain) {
  json props = Reminded(15);
  // Seeded before the first scan ever runs.
  props[kHandle] = 0;
  Import(kTasks, json::array({Task("Buy milk", props)}));
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  std::map<std::string, json> reminders = RemindersByText();
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(StoredHandles()["Buy milk"], reminders["Buy milk"]["handle"]);
  // The new handle replaces the 0; reading back 0 would mean the handle was never written.
  EXPECT_NE(StoredHandles()["Buy milk"], 0);
}

// The scan walks the tasks by completion value, ties in the order the tasks
// were added, those without the value last: each is registered once, in
// that order (handles are handed out in turn).
TEST_F(TaskScan, TasksAreRegisteredInTheStoresOrderWithTies) {
  // Every task here has the same reminder, so the registration order comes only from the
  // completion value and the import order.
  auto open = [](int completed) {
    json props = Reminded(15);
    if (completed >= 0) props["0x410F0002"] = completed;
    return props;
  };
  // Completed values other than 0 get no reminder; -1 is no value at all.
  Import(kTasks, json::array({Task("none first", open(-1)), Task("zero a", open(0)), Task("none second", open(-1)),
                              Task("zero b", open(0)), Task("zero c", open(0))}));
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  // Collected in the order Notifications() lists them, which the test compares as the handle
  // order.
  std::vector<std::string> byHandle;
  for (const json& n : Notifications())
    if (n["application"] == "TASKS.EXE") byHandle.push_back(n["text"]);
  // The zero-valued tasks come first in import order (a, b, c), then those with no value (first,
  // second). The no-value tasks were interleaved on import, so this shows ties keep their
  // insertion order within each group.
  EXPECT_EQ(byHandle, (std::vector<std::string>{"zero a", "zero b", "zero c", "none first", "none second"}));
}

TEST_F(TaskScan, TheSettingAndTheDatabaseDecideWhetherItRuns) {
  Import(kTasks, json::array({Task("Buy milk", Reminded(15))}));
  // With TaskMonitorActive at 0 the run must register nothing, write nothing to the database and
  // not raise its priority.
  Must("reg set 'HKCU\\Software\\Velmor\\Almanor4' TaskMonitorActive --dword 0");
  // Cleared so the checks below see only this run's events, not the import's.
  journal::Clear();
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  EXPECT_TRUE(RemindersByText().empty());
  EXPECT_TRUE(Events("db.write").empty());
  EXPECT_TRUE(Events("thread.priority").empty());

  Must("reg set 'HKCU\\Software\\Velmor\\Almanor4' TaskMonitorActive --dword 1");
  // The setting is back on, but with the tasks database gone the scan must still register nothing.
  Must("db delete '" + std::string(kTasks) + "'");
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  EXPECT_TRUE(RemindersByText().empty());
  // The journal was not cleared after the first run, which produced no thread.priority, so this
  // shows the second run raised none either.
  EXPECT_TRUE(Events("thread.priority").empty());
}

TEST_F(TaskScan, TheEndOfASyncStartsTheScan) {
  Import(kTasks, json::array({Task("Buy milk", Reminded(15))}));
  // What saving the wizard's further options registers.
  WCHAR monitor[] = L"ALNotification.exe";
  // Uses a writable array because CeRunAppAtEvent takes a non-const string. The call registers the
  // monitor to be started at the sync-end event.
  ASSERT_TRUE(CeRunAppAtEvent(monitor, NOTIFICATION_EVENT_SYNC_END));
  // Fires the sync end and waits, so the monitor has run before the checks.
  Must("event sync --wait");
  std::map<std::string, json> reminders = RemindersByText();
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders["Buy milk"]["start"], "2026-12-16 09:45:00");
  // Exactly one notification is handled, the event registration for the monitor, under the name it
  // was registered with.
  ASSERT_EQ(Events("notify.handled").size(), 1u);
  EXPECT_EQ(Events("notify.handled")[0].fields["application"], "ALNotification.exe");
}

TEST_F(TaskScan, ADueTaskReminderOpensTheDevicesReminderWindow) {
  Import(kTasks, json::array({Task("Buy milk", Reminded(15))}));
  ASSERT_EQ(RunMonitor("AppRunAfterSync"), 0);
  // Script run while the reminder window is open: it taps the Dismiss button.
  const std::filesystem::path steps = device() / "dismiss.script";
  std::ofstream(steps) << "tap-text \"Dismiss\"\n";
  // Cleared so the journal holds only what firing the reminders produces.
  journal::Clear();
  // Virtual time lets notify fire reach 10:00, past the 09:45 start. It is unset straight after
  // the command, so it covers only that command.
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  Must("notify fire --until '2026-12-16 10:00:00' --script '" + steps.string() + "'");
  unsetenv("POCKET_VIRTUAL_TIME");

  std::vector<journal::Entry> shown = Events("reminder.show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fields["title"], "Task Reminder");
  EXPECT_EQ(shown[0].fields["text"], "Buy milk");
  ASSERT_FALSE(Events("sound.play").empty());
  // The registered sound name Alarm1.wav is played from the \Windows folder.
  EXPECT_EQ(Events("sound.play")[0].fields["file"], "\\Windows\\Alarm1.wav");
  std::vector<journal::Entry> light = Events("light.set");
  // Two light changes are expected, mode 2 and then mode 0; only their order is checked.
  ASSERT_EQ(light.size(), 2u);
  EXPECT_EQ(light[0].fields["mode"], 2);
  EXPECT_EQ(light[1].fields["mode"], 0);
  EXPECT_EQ(Events("reminder.dismiss").size(), 1u);
  // After dismissal the registration stays in the service with the status handled, instead of
  // being removed.
  EXPECT_EQ(RemindersByText()["Buy milk"]["status"], "handled");
}

}  // namespace
}  // namespace pocket::testing
