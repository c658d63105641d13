// The process commands of `pocket`, and the starts of the notification
// service's firing, run as a user runs them.
#include <notify.h>
#include <signal.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "process/process_table.h"
#include "process_fixture.h"

namespace pocket::testing {
namespace {

using PocketProcessTest = ProcessTest;

TEST_F(PocketProcessTest, StartFindsProgramsByPathOrBareNameAndStopEndsThem) {
  // A second copy of the probe outside \Windows, so that the bare name "Almanor" has to be found
  // under Program Files.
  InstallProbe(L"\\Program Files\\Almanor\\Almanor.exe");
  // Each pair is what is typed after `start` and the device path it must resolve to: a bare name,
  // the name with its extension in another case, a quoted full path, and a program outside
  // \Windows.
  const std::pair<const char*, const char*> cases[] = {
      {"Probe", "\\Windows\\Probe.exe"},
      {"probe.exe", "\\Windows\\Probe.exe"},
      {"'\\Windows\\Probe.exe'", "\\Windows\\Probe.exe"},
      {"Almanor", "\\Program Files\\Almanor\\Almanor.exe"},
  };
  for (auto [name, path] : cases) {
    std::string out;
    // The probe treats a command line starting with "wait " as wait, so it is still running when
    // ps looks. `start` prints the new pid on stdout.
    ASSERT_EQ(Pocket(std::string("start ") + name + " wait here", &out), 0) << name;
    int64_t pid = std::stoll(out);
    // The start entry comes from the started process, so the journal is polled rather than read
    // once.
    std::optional<journal::Entry> start = WaitForEvent("process.start", pid);
    ASSERT_TRUE(start) << name;
    EXPECT_EQ(start->fields["path"], std::string(path));
    EXPECT_EQ(start->fields["arguments"], "wait here");
    ASSERT_EQ(Pocket("ps", &out), 0);
    // ps prints one line per process: pid, two spaces, path, arguments. With a single probe
    // running, the output is exactly that line.
    EXPECT_EQ(out, std::to_string(pid) + "  " + path + " wait here\n");
    EXPECT_EQ(Pocket("stop " + std::to_string(pid)), 0);
    // The table must be empty as soon as stop returns, or the next case would see two processes.
    EXPECT_TRUE(process::List().empty());
  }
  std::string err;
  EXPECT_EQ(Pocket("start Nothing", nullptr, &err), 1);
  // A numeric pid that names no running program fails with 1. An argument that is not a number at
  // all gives 2.
  EXPECT_EQ(Pocket("stop 1"), 1);
  EXPECT_EQ(Pocket("stop x1"), 2);
}

// A program's message socket goes with it: removed as it ends, or, when it
// was killed, by the next look at the process table.
TEST_F(PocketProcessTest, AnEndedProgramLeavesNoMessageSocket) {
  ASSERT_EQ(Pocket("init"), 0);
  // The first pass ends the program with stop. The second kills it with SIGKILL, which gives it no
  // chance to remove its own socket.
  for (bool killed : {false, true}) {
    std::string out;
    ASSERT_EQ(Pocket("start Almanor", &out), 0);
    const pid_t pid = static_cast<pid_t>(std::stoll(out));
    const std::filesystem::path socket = device() / "run" / "msg" / (std::to_string(pid) + ".sock");
    // Polls for up to 500 × 10 ms, about five seconds, because start returns before the program
    // has made its socket.
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(socket)) << "killed " << killed;
    if (killed) {
      kill(pid, SIGKILL);
      // Waits until the pid has no start time, that is, until the process is gone. Then `ps` is
      // the look at the table that must clear the leftover socket.
      for (int i = 0; i < 500 && process::StartTimeOf(pid); ++i) usleep(10000);
      EXPECT_EQ(Pocket("ps"), 0);
    } else {
      EXPECT_EQ(Pocket("stop " + std::to_string(pid)), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(socket)) << "killed " << killed;
  }
}

// Builds a SYSTEMTIME on the tests' fixed day at the given hour, with zero minutes, seconds and
// milliseconds and day-of-week 0.
SYSTEMTIME At(WORD hour) { return SYSTEMTIME{2026, 12, 0, 16, hour, 0, 0, 0}; }

TEST_F(PocketProcessTest, FireStartsDueTimedNotificationsWithTheirCommandLineAndRemindsOfUserOnes) {
  InstallProbe(L"\\Windows\\ALNotification.exe");
  ASSERT_EQ(Pocket("clock set \"2026-12-16 12:00:00\""), 0);
  // A timed trigger whose start and end are both 11, before the noon clock, so it is due. The
  // application is named by bare file name and resolves to the installed probe.
  CE_NOTIFICATION_TRIGGER trigger{52, CNT_TIME, 0, const_cast<LPWSTR>(L"ALNotification.exe"),
                                  const_cast<LPWSTR>(L"exit 17"), At(11), At(11)};
  CE_USER_NOTIFICATION none{};
  ASSERT_NE(CeSetUserNotificationEx(nullptr, &trigger, &none), nullptr);
  // The same trigger is registered again at 14, after the clock, so the plain firings skip it
  // until --until moves past it.
  trigger.lpszArguments = const_cast<LPWSTR>(L"AlarmNote 17");
  trigger.stStartTime = trigger.stEndTime = At(14);
  ASSERT_NE(CeSetUserNotificationEx(nullptr, &trigger, &none), nullptr);
  wchar_t sound[] = L"\\Windows\\Alarm1.wav";
  CE_USER_NOTIFICATION reminder{PUN_LED | PUN_SOUND | PUN_DIALOG, const_cast<LPWSTR>(L"Task Reminder"),
                                const_cast<LPWSTR>(L"Buy milk"), sound, sizeof sound, 0};
  SYSTEMTIME at10 = At(10);
  ASSERT_NE(CeSetUserNotification(nullptr, const_cast<LPWSTR>(L"TASKS.EXE"), &at10, &reminder), nullptr);

  // A started program that fails fails the wait, named with its exit code.
  std::string err;
  // With --wait the firing waits for the probe, which exits 17. That failure makes the command
  // return 1 and name path, pid and code on stderr.
  ASSERT_EQ(Pocket("notify fire --wait", nullptr, &err), 1);
  EXPECT_NE(err.find("pocket: \\Windows\\ALNotification.exe (pid "), std::string::npos) << err;
  EXPECT_NE(err.find(") exited with code 17\n"), std::string::npos) << err;
  // Nothing is still due after the first firing, so this one succeeds: each registration fires
  // only once.
  ASSERT_EQ(Pocket("notify fire --wait"), 0);  // each once
  std::vector<journal::Entry> fired = Entries("notify.fire");
  // Fire entries follow due time: the reminder due at 10 comes first, then the start due at 11.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].fields["application"], "TASKS.EXE");
  EXPECT_EQ(fired[1].fields["arguments"], "exit 17");
  std::vector<journal::Entry> reminders = Entries("notify.reminder");
  ASSERT_EQ(reminders.size(), 1u);
  // The reminder entry repeats its fire entry's handle, PUN_LED shows as light true, and the sound
  // is the path as given.
  EXPECT_EQ(reminders[0].fields, (nlohmann::json{{"handle", fired[0].fields["handle"]},
                                                 {"application", "TASKS.EXE"},
                                                 {"title", "Task Reminder"},
                                                 {"text", "Buy milk"},
                                                 {"sound", "\\Windows\\Alarm1.wav"},
                                                 {"light", true}}));
  std::vector<journal::Entry> exits = Entries("process.exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].program, "ALNotification.exe");
  EXPECT_EQ(exits[0].fields["code"], 17);

  // --until lets the firing run on to 15:00, so the 14:00 registration becomes due. Without
  // --wait, its start is polled from the journal.
  ASSERT_EQ(Pocket("notify fire --until \"2026-12-16 15:00:00\""), 0);
  std::optional<journal::Entry> start = WaitForEntry([](const journal::Entry& e) {
    return e.event == "process.start" && e.fields["arguments"] == "AlarmNote 17";
  });
  ASSERT_TRUE(start);
  EXPECT_EQ(start->program, "ALNotification.exe");
  EXPECT_EQ(start->fields["path"], "\\Windows\\ALNotification.exe");
}

// Two firings at once start each due registration once: each is claimed
// before it is started, so the other firing passes it by. A start that is
// refused (nothing installed under that name) still counts as fired.
TEST_F(PocketProcessTest, TwoFiringsAtOnceFireEachRegistrationOnce) {
  // All 24 registrations have start hours 1 to 10 (1 + i % 10), all before noon, so every one is
  // due.
  ASSERT_EQ(Pocket("clock set \"2026-12-16 12:00:00\""), 0);
  constexpr int kDue = 24;
  std::set<uint32_t> handles;
  for (int i = 0; i < kDue; ++i) {
    // Missing.exe is not installed, so every start is refused, yet each must still be journaled as
    // fired exactly once.
    CE_NOTIFICATION_TRIGGER trigger{52, CNT_TIME, 0, const_cast<LPWSTR>(L"Missing.exe"), const_cast<LPWSTR>(L""),
                                    At(static_cast<WORD>(1 + i % 10)), At(11)};
    CE_USER_NOTIFICATION none{};
    HANDLE handle = CeSetUserNotificationEx(nullptr, &trigger, &none);
    ASSERT_NE(handle, nullptr);
    handles.insert(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
  }
  // Two firings run at the same moment. Their exit codes are ignored and only the journal is
  // checked.
  std::thread other([&] { Pocket("notify fire"); });
  Pocket("notify fire");
  other.join();
  std::map<uint32_t, int> fired;
  // A registration claimed by both firings would count 2 here.
  for (const journal::Entry& entry : Entries("notify.fire")) ++fired[entry.fields["handle"].get<uint32_t>()];
  // As many distinct handles as were registered means none was skipped. The count of 1 per handle
  // below rules out doubles.
  ASSERT_EQ(fired.size(), handles.size());
  for (const auto& [handle, times] : fired) {
    EXPECT_TRUE(handles.contains(handle)) << handle;
    EXPECT_EQ(times, 1) << handle;
  }
}

// An application a timed notification starts is driven by the firing's
// script as a reminder window is, and the firing waits for it.
TEST_F(PocketProcessTest, FireDrivesTimedStartsWithItsScript) {
  ASSERT_EQ(Pocket("clock set \"2026-12-16 12:00:00\""), 0);
  ASSERT_EQ(Pocket("notify add --at \"2026-12-16 11:00:00\" --run Almanor"), 0);
  const std::filesystem::path script = device() / "steps.script";
  // The script takes a screenshot of the started program and then closes it, letting it exit with
  // code 0 so the firing can finish.
  std::ofstream(script) << "shot started.png\nclose\n";
  ASSERT_EQ(Pocket("notify fire --script '" + script.string() + "' --shots '" + device().string() + "'"), 0);
  EXPECT_TRUE(std::filesystem::exists(device() / "started.png"));
  std::vector<journal::Entry> exits = Entries("process.exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].fields["path"], "\\Program Files\\Almanor\\Almanor.exe");
  EXPECT_EQ(exits[0].fields["code"], 0);
  EXPECT_TRUE(process::List().empty());
}

TEST_F(PocketProcessTest, SyncEndStartsEveryRegisteredApplicationWithAppRunAfterSync) {
  InstallProbe(L"\\Windows\\ALNotification.exe");
  // Registers the probe to be started at the end of every sync.
  ASSERT_TRUE(CeRunAppAtEvent(const_cast<LPWSTR>(L"ALNotification.exe"), NOTIFICATION_EVENT_SYNC_END));
  // The probe is started with "AppRunAfterSync", which it does not recognise, so it exits 0 at
  // once and --wait returns.
  ASSERT_EQ(Pocket("event sync --wait"), 0);
  std::vector<journal::Entry> starts = Entries("process.start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, "ALNotification.exe");
  EXPECT_EQ(starts[0].fields["arguments"], "AppRunAfterSync");
  EXPECT_TRUE(process::List().empty());
}

TEST_F(PocketProcessTest, ReinstallPutsTheBuiltLibrariesBack) {
  ASSERT_EQ(Pocket("init"), 0);
  const std::filesystem::path library = device() / "fs" / "Windows" / "toolhelp.dll";
  // Deletes the library from the host folder that backs the device's \Windows.
  ASSERT_TRUE(std::filesystem::remove(library));
  ASSERT_EQ(Pocket("init"), 0);
  // A plain init leaves an existing device as it is, so the file stays deleted.
  EXPECT_FALSE(std::filesystem::exists(library));  // a device is set up once
  ASSERT_EQ(Pocket("init --reinstall"), 0);
  EXPECT_TRUE(std::filesystem::exists(library));
  // The restored library also loads by bare name.
  EXPECT_NE(LoadLibraryW(L"toolhelp.dll"), nullptr);
}

}  // namespace
}  // namespace pocket::testing
