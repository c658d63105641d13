// Eight programs' worth of work on one device at once, for a bounded time:
// wizard saves, task scans, alarm notes snoozed, tab launcher starts,
// reminders fired and dismissed, and plain registry writers. Every run
// succeeds, no "database is locked" reaches anyone, every write is there at
// the end, and nothing is left running that was not running before.
#include <gtest/gtest.h>

#include <notify.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "monitor_fixture.h"

namespace pocket::testing {
namespace {

using namespace std::chrono_literals;

// A test fixture whose failure list is shared by every worker thread, so Run appends to it only
// under failuresMutex_.
class Soak : public MonitorTest {
 protected:
  // Runs `pocket ARGS` and notes any failure, or any word of a locked store,
  // under the worker's name.
  void Run(const std::string& worker, const std::string& args) {
    std::string out, err;
    const int code = Pocket(args, &out, &err);
    // A run fails when it exits non-zero. It also fails when it exits 0 but its error output
    // mentions "locked", so a locked store cannot pass unnoticed.
    if (code == 0 && err.find("locked") == std::string::npos) return;
    std::lock_guard lock(failuresMutex_);
    failures_.push_back(worker + ": pocket " + args + " exited " + std::to_string(code) + ": " + err);
  }

  std::string WriteScript(const std::string& name, const std::string& steps) {
    const std::filesystem::path file = device() / name;
    // The temporary stream is flushed and closed at the end of this statement, so the script is
    // complete before its path is handed to `--script`.
    std::ofstream(file) << steps;
    return file.string();
  }

  // The path of each process in the order `pocket ps --json` lists them; callers compare whole
  // vectors, so both order and duplicates count.
  std::vector<std::string> RunningPaths() {
    std::vector<std::string> paths;
    for (const json& process : json::parse(Must("ps --json"))) paths.push_back(process["path"]);
    return paths;
  }

  std::vector<std::string> failures_;
  std::mutex failuresMutex_;
};

// One program's part: the pocket commands of each of its rounds.
struct Worker {
  std::string name;
  std::function<std::vector<std::string>(int round)> commands;
};

// A value of a key under HKEY_CURRENT_USER; ~0 when missing.
DWORD ReadDword(const std::wstring& path, const std::wstring& name) {
  HKEY key = nullptr;
  DWORD value = ~0u, size = sizeof value;
  // When the key cannot be opened, the ~0 set above is returned unchanged.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, 0, &key) != ERROR_SUCCESS) return value;
  RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return value;
}

TEST_F(Soak, EightProgramsAtOnceLoseNothing) {
  // Keeps the first 19 characters, "YYYY-MM-DD HH:MM:SS", so every round's reminder is due at the
  // device time the test began and can fire at once.
  const std::string deviceNow = Must("clock get").substr(0, 19);
  // Starts at 15 so that the check reading 30 at the end shows the wizard's "30 min" choice was
  // saved.
  Must("reg set 'HKCU\\Software\\Velmor\\Almanor4\\CAV' ReminderDefaultTime --dword 15");
  // Two reminded tasks; however many scans run, the end expects exactly two TASKS.EXE
  // registrations.
  Import("Tasks Database", json::parse(R"([
      {"props": {"0x0037001F": "Water the plants", "0x41050040": "2030-01-01 09:00:00", "0x45030002": 1,
                 "0x45010003": 15}},
      {"props": {"0x0037001F": "Renew the lease", "0x41050040": "2030-02-01 09:00:00", "0x45030002": 1,
                 "0x45010003": 30}}])"));
  const std::vector<BYTE> ink = SomeInk();
  const std::string note = "AlarmNote " + std::to_string(AddNote(&ink));
  // What saving the wizard's further options registers.
  WCHAR monitor[] = L"ALNotification.exe";
  // Registered before any worker starts, so every `event sync` from the scan worker meets this
  // registration.
  ASSERT_TRUE(CeRunAppAtEvent(monitor, NOTIFICATION_EVENT_SYNC_END));
  // Started before the snapshot below, so the main application is part of what must still be
  // running at the end.
  Must("start Almanor");
  const std::string walk =
      WriteScript("walk.script", "tap-text \"General\"\nselect 1018 \"30 min\"\ntap-text \"Finish\"\n");
  const std::string dismiss = WriteScript("dismiss.script", "tap-text \"Dismiss\"\n");
  const std::string snooze = WriteScript("snooze.script", "tap-text \"Snooze\"\ntap-text \"1 Hour\"\n");
  const std::vector<std::string> running = RunningPaths();

  std::vector<Worker> workers = {
      {"wizard", [&](int) { return std::vector<std::string>{"run --headless --virtual-time --script '" + walk +
                                                            "' ALSettings tabbed"}; }},
      {"scan", [&](int) { return std::vector<std::string>{"event sync --wait"}; }},
      {"snooze", [&](int) { return std::vector<std::string>{"run --headless --virtual-time --script '" + snooze +
                                                            "' ALNotification " + note}; }},
      {"launcher", [&](int) { return std::vector<std::string>{"run --headless ALTabLauncher 3"}; }},
      {"reminders", [&](int round) {
         return std::vector<std::string>{
             "notify add --at '" + deviceNow + "' --title 'Soak " + std::to_string(round) + "' --text due",
             "notify fire --script '" + dismiss + "'"};
       }},
  };
  // The index of the first registry writer; writer k writes under Software\Soak<k>, found at index
  // firstWriter + k.
  const size_t firstWriter = workers.size();
  for (int writer = 0; writer < 3; ++writer)
    workers.push_back({"writer " + std::to_string(writer), [writer](int round) {
                         return std::vector<std::string>{"reg set 'HKCU\\Software\\Soak" + std::to_string(writer) +
                                                         "' V" + std::to_string(round) + " --dword " +
                                                         std::to_string(round)};
                       }});

  // Thread i is the only one that touches rounds[i] while the threads run, and the main thread
  // reads it only after the joins, so it needs no lock.
  std::vector<int> rounds(workers.size(), 0);
  const auto deadline = std::chrono::steady_clock::now() + 8s;
  std::vector<std::thread> threads;
  for (size_t i = 0; i < workers.size(); ++i)
    threads.emplace_back([&, i] {
      // The deadline is checked only after a round, so each worker completes at least one round.
      // The comma expression counts the round first: if the deadline passes during round 0,
      // rounds[i] ends at 1.
      do
        for (const std::string& command : workers[i].commands(rounds[i])) Run(workers[i].name, command);
      while (++rounds[i], std::chrono::steady_clock::now() < deadline);
    });
  for (std::thread& thread : threads) thread.join();

  // Collected failures are reported on the main thread once every worker has joined.
  for (const std::string& failure : failures_) ADD_FAILURE() << failure;
  EXPECT_EQ(ReadDword(L"Software\\Velmor\\Almanor4\\CAV", L"ReminderDefaultTime"), 30u);
  for (size_t writer = firstWriter; writer < workers.size(); ++writer) {
    const std::wstring key = L"Software\\Soak" + std::to_wstring(writer - firstWriter);
    // Round r wrote V<r> = r, so each counted round must have left its value behind.
    for (int round = 0; round < rounds[writer]; ++round)
      ASSERT_EQ(ReadDword(key, L"V" + std::to_wstring(round)), static_cast<DWORD>(round))
          << workers[writer].name << " round " << round;
  }
  int tasksRegistered = 0, remindersOpen = 0;
  for (const json& n : Notifications()) {
    tasksRegistered += n["application"] == "TASKS.EXE";
    // Counts user reminders from pocket that are still not handled; every fired one should have
    // been dismissed.
    remindersOpen += n["type"] == "user" && n["application"] == "pocket" && n["status"] != "handled";
  }
  EXPECT_EQ(tasksRegistered, 2) << "one reminder for each task, moved rather than added again";
  EXPECT_EQ(remindersOpen, 0) << "every fired reminder was dismissed";
  EXPECT_EQ(RunningPaths(), running) << "only the main application, restarted by the wizard, is left";
}

}  // namespace
}  // namespace pocket::testing
