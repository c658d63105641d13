#include "launch.h"

#include <windows.h>

#include <iostream>

#include "kernel/text.h"
#include "output.h"
#include "process/process_table.h"
#include "process/stop.h"

namespace pocket::cli {
namespace {

// How long --wait lets a started program run before it ends it (host time).
constexpr int kWaitBoundMs = 20000;
constexpr int kStopGraceMs = 2000;

void SayRefused(const std::string& program, DWORD error) {
  Error("cannot start " + program +
        (error == ERROR_ACCESS_DENIED     ? ": path leaves the device"
         : error == ERROR_BAD_EXE_FORMAT ? ": not a program (a library or another file)"
                                         : ": not installed"));
}

}  // namespace

std::optional<process::Started> Launch(const std::string& application, const std::string& arguments, bool headless) {
  std::optional<process::Started> started = process::Start(
      {.file = text::FromUtf8(application), .arguments = text::FromUtf8(arguments), .headless = headless});
  if (!started) SayRefused(application, GetLastError());
  return started;
}

std::vector<process::Started> Launched(const std::vector<notify::Launch>& launched, bool withReminders) {
  std::vector<process::Started> started;
  for (const notify::Launch& launch : launched) {
    if (!launch.started) SayRefused(launch.program, launch.error);
    else if (!launch.reminder || withReminders) started.push_back(*launch.started);
  }
  return started;
}

void WaitForAll(const std::vector<process::Started>& started) {
  for (const process::Started& program : started) {
    if (process::WaitForExit(program.pid, program.startTime, kWaitBoundMs)) continue;
    std::optional<process::ProcessEntry> entry = process::Find(program.pid);
    std::cerr << "pocket: " << (entry ? entry->path : "program") << " (pid " << program.pid
              << ") still waits after " << kWaitBoundMs / 1000 << " s; ended\n";
    process::Stop(program.pid, kStopGraceMs);
  }
}

}  // namespace pocket::cli
