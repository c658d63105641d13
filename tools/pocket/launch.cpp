/*
 * Starts device programs and watches them through the journal. Launch and Launched turn one start,
 * or a firing's launches, into process::Started values and report each refused start on standard
 * error. WaitForAll then waits for those programs one after another. Meanwhile a Watch reads the
 * journal from a mark that JournalMark took before the programs started. It counts their entries
 * as progress and collects failures from their exits and scripts. A program is ended when the
 * whole device journals nothing for kIdleBound while it runs.
 */
#include "launch.h"

#include <windows.h>

#include <chrono>
#include <iostream>
#include <set>

#include "kernel/journal.h"
#include "kernel/text.h"
#include "output.h"
#include "process/process_table.h"
#include "process/stop.h"
#include "progress.h"

namespace pocket::cli {
namespace {

// How long --wait goes on while nothing is journalled (host time), and how
// often it looks.
constexpr auto kIdleBound = std::chrono::seconds(20);
constexpr int kPollMs = 250;
// The grace handed to process::Stop when a program is ended for being idle.
constexpr int kStopGraceMs = 2000;

// Any error code other than access denied or a bad executable format is reported as not installed.
void SayRefused(const std::string& program, DWORD error) {
  Error("cannot start " + program +
        (error == ERROR_ACCESS_DENIED     ? ": path leaves the device"
         : error == ERROR_BAD_EXE_FORMAT ? ": not a program (a library or another file)"
                                         : ": not installed"));
}

// What the started programs journalled, read as it comes.
class Watch {
 public:
  Watch(const std::vector<process::Started>& started, int64_t mark) : seen_(mark) {
    for (const process::Started& program : started) pids_.insert(program.pid);
  }

  // Reads what is new; true when anything was journalled on the device.
  bool Read() {
    // Any new entry from anyone makes Read return true, and so restarts the idle clock in
    // WaitForAll; only entries whose pid is in pids_ count as work or failures.
    std::vector<journal::Entry> entries = journal::Read(seen_);
    if (entries.empty()) return false;
    // The mark moves to the newest entry returned, so the next read starts after it and each entry
    // is counted once.
    seen_ = entries.back().seq;
    for (const journal::Entry& entry : entries) {
      if (!pids_.contains(entry.pid)) continue;
      ++work_;
      if (entry.event == "script.fail") failures_.push_back(entry.fields.value("message", std::string()));
      // A nonzero exit code becomes a line like "PATH (pid 42) exited with code 3", using the
      // entry's program when the entry has no path field.
      if (entry.event == "process.exit" && entry.fields.value("code", 0) != 0)
        failures_.push_back(entry.fields.value("path", entry.program) + " (pid " + std::to_string(entry.pid) +
                            ") exited with code " + std::to_string(entry.fields.value("code", 0)));
    }
    return true;
  }

  int64_t work() const { return work_; }
  // Says each failure; false when there was one.
  bool Report() const {
    for (const std::string& failure : failures_) Error(failure);
    return failures_.empty();
  }

 private:
  int64_t seen_;
  int64_t work_ = 0;
  std::set<int64_t> pids_;
  std::vector<std::string> failures_;
};

}  // namespace

std::optional<process::Started> Launch(const std::string& application, const std::string& arguments, bool headless) {
  std::optional<process::Started> started = process::Start(
      {.file = text::FromUtf8(application), .arguments = text::FromUtf8(arguments), .headless = headless});
  // The reason passed on is GetLastError taken after the failed start.
  if (!started) SayRefused(application, GetLastError());
  return started;
}

std::vector<process::Started> Launched(const std::vector<notify::Launch>& launched, bool withReminders) {
  std::vector<process::Started> started;
  for (const notify::Launch& launch : launched) {
    // A refused start is only reported and never joins the wait.
    if (!launch.started) {
      SayRefused(launch.program, launch.error);
      continue;
    }
    std::cout << "fired " << launch.handle << ": " << launch.program
              << (launch.arguments.empty() ? "" : " " + launch.arguments) << " (pid " << launch.started->pid << ")\n";
    // Other started launches always join the wait; reminder windows join it only when
    // withReminders is set.
    if (!launch.reminder || withReminders) started.push_back(*launch.started);
  }
  // Flushing puts the fired lines out before any wait starts drawing progress on standard error.
  std::cout.flush();
  return started;
}

int64_t JournalMark() { return journal::LastSeq(); }

bool WaitForAll(const std::vector<process::Started>& started, int64_t journalMark) {
  Watch watch(started, journalMark);
  // A total of 0 makes the line show a bare count of the watched programs' journal entries.
  Progress progress("waiting for " + std::to_string(started.size()) + (started.size() == 1 ? " program" : " programs") +
                        ": entries journalled",
                    0);
  bool gaveUp = false;
  for (const process::Started& program : started) {
    // Each program gets its own idle clock, so time spent waiting for earlier programs does not
    // count against it.
    auto lastProgress = std::chrono::steady_clock::now();
    while (!process::WaitForExit(program.pid, program.startTime, kPollMs)) {
      const auto now = std::chrono::steady_clock::now();
      if (watch.Read()) lastProgress = now;
      progress.Update(watch.work());
      // Only kIdleBound, 20 s of host time, with no journal entry from anyone ends a program; one
      // whose device keeps journalling is waited for without limit.
      if (now - lastProgress < kIdleBound) continue;
      // The process table gives the program's path for the message before Stop ends it.
      std::optional<process::ProcessEntry> entry = process::Find(program.pid);
      Error((entry ? entry->path : "program") + " (pid " + std::to_string(program.pid) + ") did nothing for " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kIdleBound).count()) +
            " s: given up and ended");
      process::Stop(program.pid, kStopGraceMs);
      gaveUp = true;
      break;
    }
  }
  // A last read picks up exits and script failures journalled after the final poll, so Report sees
  // them.
  watch.Read();
  // Report runs first, so every failure is printed even when a program was also given up on.
  return watch.Report() && !gaveUp;
}

}  // namespace pocket::cli
