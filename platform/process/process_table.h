// The device's processes: every program started on the device enters itself
// here at start and leaves at its end. A process that dies without leaving
// is recognised by its pid and start time no longer matching a live Linux
// process, and its entry is dropped the next time the table is read.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pocket::process {

struct ProcessEntry {
  int64_t pid = 0;
  int64_t startTime = 0;   // clock ticks since boot, from /proc/PID/stat
  std::string path;        // device path of the program, UTF-8
  std::string arguments;   // its command line
  int priority = 3;        // THREAD_PRIORITY_NORMAL
};

// The start time of a live (not zombie) process, or nullopt.
std::optional<int64_t> StartTimeOf(pid_t pid);
bool IsAlive(int64_t pid, int64_t startTime);

bool Enter(const std::string& path, const std::string& arguments);
// Enters a program its starter has just started, so that it is listed from the
// moment its start returns, as a created process is; the program's own entry
// at its start then finds the row there.
bool EnterStarted(const ProcessEntry& started);
void Leave();
// Live entries, by pid; dead ones are removed on the way.
std::vector<ProcessEntry> List();
std::optional<ProcessEntry> Find(int64_t pid);
bool SetPriority(int priority);

}  // namespace pocket::process
