#include "stop.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include <windows.h>

#include "kernel/journal.h"
#include "process_table.h"
#include "remote_messages.h"
#include "window_table.h"

namespace pocket::process {

bool WaitForExit(int64_t pid, int64_t startTime, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (IsAlive(pid, startTime)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

namespace {

// Posts WM_CLOSE to each of the process's top-level windows, as the
// platform's close does; false when it has none to ask.
bool AskToClose(int64_t pid) {
  bool asked = false;
  for (const WindowRow& row : AllWindowRows())
    if (OwnerPid(row.handle) == pid) asked |= Deliver({RemoteKind::kPost, row.handle, WM_CLOSE, 0, 0}).answer.has_value();
  return asked;
}

}  // namespace

bool Stop(int64_t pid, int graceMs) {
  std::optional<ProcessEntry> entry = Find(pid);
  if (!entry) return false;
  if (AskToClose(pid) && WaitForExit(pid, entry->startTime, graceMs)) return true;
  kill(static_cast<pid_t>(pid), SIGKILL);
  WaitForExit(pid, entry->startTime, graceMs);
  journal::Record("process.exit", {{"path", entry->path}, {"pid", pid}, {"reason", "killed"}});
  List();  // drops its entry
  return true;
}

}  // namespace pocket::process
