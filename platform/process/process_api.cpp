// The platform's process calls: CreateProcessW, ShellExecuteEx, waiting for
// a process, the current process and thread, thread priority.
#include <shellapi.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "kernel/handles.h"
#include "kernel/journal.h"
#include "shell/shortcut.h"
#include "kernel/text.h"
#include "process_table.h"
#include "start.h"

namespace pocket::process {
namespace {

class ProcessObject : public kernel::KernelObject {
 public:
  explicit ProcessObject(Started started) : started_(started) {}
  // A zero start time never counts as alive, and a reused pid with a different start time does not
  // count either. Waits then return at once and no signal is sent.
  bool alive() const { return started_.startTime && IsAlive(started_.pid, started_.startTime); }
  int64_t pid() const { return started_.pid; }

 private:
  Started started_;
};

// The pseudo handle of the calling thread; programs have one thread.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
// The last priority set. Each SetThreadPriority compares against it, so niceness rises only by the
// steps the new priority moves past this value.
int g_priority = THREAD_PRIORITY_NORMAL;

// Splits "Program.exe rest of line" (the program may be quoted).
std::pair<std::wstring, std::wstring> SplitCommandLine(std::wstring_view line) {
  // Example: `  "My App.exe" -x y` gives program "My App.exe" and rest "-x y". A line of blanks,
  // or an empty line, gives two empty strings.
  size_t start = line.find_first_not_of(L' ');
  if (start == std::wstring_view::npos) return {};
  size_t end;
  std::wstring program;
  if (line[start] == L'"') {
    end = line.find(L'"', start + 1);
    // With no closing quote, the program runs to the end of the line.
    program = line.substr(start + 1, (end == std::wstring_view::npos ? line.size() : end) - start - 1);
    if (end != std::wstring_view::npos) ++end;
  } else {
    end = line.find(L' ', start);
    program = line.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
  }
  // Nothing follows the program, so the arguments are empty.
  if (end == std::wstring_view::npos || end >= line.size()) return {program, L""};
  size_t rest = line.find_first_not_of(L' ', end);
  return {program, rest == std::wstring_view::npos ? std::wstring() : std::wstring(line.substr(rest))};
}

std::wstring Text(LPCWSTR text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace
}  // namespace pocket::process

using namespace pocket::process;

extern "C" BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                               BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION information) {
  StartRequest request;
  if (applicationName && *applicationName) {
    // With an application name, the command line is passed whole as the arguments and is not
    // split.
    request.file = applicationName;
    request.arguments = Text(commandLine);
  } else {
    std::tie(request.file, request.arguments) = SplitCommandLine(Text(commandLine));
  }
  std::optional<Started> started = Start(request);
  if (!started) return FALSE;
  if (information) {
    information->hProcess = pocket::kernel::AddHandle(std::make_unique<ProcessObject>(*started));
    // Both handles wrap the same Started record. The thread id equals the pid because programs
    // have one thread.
    information->hThread = pocket::kernel::AddHandle(std::make_unique<ProcessObject>(*started));
    information->dwProcessId = static_cast<DWORD>(started->pid);
    information->dwThreadId = static_cast<DWORD>(started->pid);
  }
  return TRUE;
}

// A shortcut file starts what it names, with its arguments before the
// caller's; one that cannot be read is refused as a missing program.
static StartRequest ExecuteRequest(const SHELLEXECUTEINFO* info) {
  StartRequest request{info->lpFile, Text(info->lpParameters), info->nShow, false};
  if (!pocket::shell::IsShortcutPath(request.file)) return request;
  std::optional<pocket::shell::Shortcut> shortcut = pocket::shell::ReadShortcut(request.file);
  // A shortcut that cannot be read is passed on unchanged, leaving Start to deal with its path.
  if (!shortcut) return request;
  std::wstring arguments = shortcut->arguments;
  // Example: shortcut arguments "-a" and caller arguments "b" give "-a b". If either is empty, no
  // blank is added.
  if (!arguments.empty() && !request.arguments.empty()) arguments += L' ';
  request.file = shortcut->program;
  request.arguments = arguments + request.arguments;
  return request;
}

extern "C" BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
  if (!info || !info->lpFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared first so every failure path leaves no process handle behind.
  info->hProcess = nullptr;
  std::wstring verb = pocket::text::Lower(Text(info->lpVerb));
  // The verb is compared in lower case; only an empty verb or "open" is accepted.
  if (!verb.empty() && verb != L"open") {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(SE_ERR_NOASSOC));
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::optional<Started> started = Start(ExecuteRequest(info));
  if (!started) {
    DWORD error = GetLastError();
    // Only ERROR_ACCESS_DENIED maps to SE_ERR_ACCESSDENIED; every other start failure reports
    // SE_ERR_FNF. The last error stays as Start set it.
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(error == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF));
    return FALSE;
  }
  // An hInstApp above 32 is how ShellExecute callers recognise success.
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
  // A process handle is made only when the caller asks to keep one.
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
    info->hProcess = pocket::kernel::AddHandle(std::make_unique<ProcessObject>(*started));
  return TRUE;
}

extern "C" DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }

extern "C" BOOL TerminateProcess(HANDLE process, DWORD exitCode) {
  auto* object = pocket::kernel::FromHandle<ProcessObject>(process);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Checking liveness first keeps a reused pid from being killed. A process that has already gone
  // still returns TRUE.
  if (object->alive()) kill(static_cast<pid_t>(object->pid()), SIGKILL);
  return TRUE;
}

// Process handles are waited on in host time: another process's progress
// does not follow this process's virtual clock.
extern "C" DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto* object = pocket::kernel::FromHandle<ProcessObject>(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // The deadline is computed even for INFINITE, but it is only consulted otherwise.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (object->alive()) {
    if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
    // Polls every 5 ms. A process that is already dead returns WAIT_OBJECT_0 even with a zero
    // timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WAIT_OBJECT_0;
}

extern "C" HANDLE GetCurrentThread(void) { return kCurrentThread; }

// The priority is recorded (the process table shows it); a lower one also
// raises the Linux niceness, a higher one cannot be granted and is only kept.
extern "C" BOOL SetThreadPriority(HANDLE thread, int priority) {
  // In this numbering a larger value is a lower priority, from THREAD_PRIORITY_TIME_CRITICAL up to
  // THREAD_PRIORITY_IDLE.
  if (thread != kCurrentThread || priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (priority > g_priority) {
    constexpr int kNicePerStep = 5;
    // errno is reset because getpriority can legitimately return -1, so only errno tells a failure
    // apart.
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, 0);
    // Example: moving from 3 to 5 adds 10 to the niceness, capped at 19. Moving to a higher
    // priority leaves the niceness as it is.
    if (errno == 0) setpriority(PRIO_PROCESS, 0, std::min(19, nice + (priority - g_priority) * kNicePerStep));
  }
  g_priority = priority;
  // Records the new priority in the caller's process-table row; the result of that update does not
  // change this call's return.
  SetPriority(priority);
  pocket::journal::Record("thread.priority", {{"priority", priority}});
  return TRUE;
}

extern "C" int GetThreadPriority(HANDLE thread) {
  // Only the current-thread pseudo handle is accepted.
  if (thread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return g_priority;
}
