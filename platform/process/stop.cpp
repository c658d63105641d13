#include "stop.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "kernel/journal.h"
#include "process_table.h"

namespace pocket::process {

bool WaitForExit(int64_t pid, int64_t startTime, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (IsAlive(pid, startTime)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool Stop(int64_t pid, int graceMs) {
  std::optional<ProcessEntry> entry = Find(pid);
  if (!entry) return false;
  kill(static_cast<pid_t>(pid), SIGKILL);
  WaitForExit(pid, entry->startTime, graceMs);
  journal::Record("process.exit", {{"path", entry->path}, {"pid", pid}, {"reason", "killed"}});
  List();  // drops its entry
  return true;
}

}  // namespace pocket::process
