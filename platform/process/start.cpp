/*
 * Starts installed device programs as detached host processes. Start turns the requested file into
 * a canonical device path: bare names go to \Windows, and a missing extension becomes .exe. It
 * then looks the path up among installed programs and spawns the installed host binary. The
 * program's environment is the starter's, minus the starter's own-run variables. Spawn forks twice
 * and reports the program's pid, or exec's errno, through a close-on-exec pipe. Start then enters
 * the process with its start time. FindProgram does the same lookup without starting anything, and
 * SelfPath reads back the path Start handed over.
 */
#include "start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kernel/device.h"
#include "kernel/installation.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "process_table.h"
#include "programs.h"
#include "registry/hive.h"

extern char** environ;

namespace pocket::process {
namespace {

// The trailing backslash lets a bare name be appended directly.
constexpr std::wstring_view kWindowsFolder = L"\\Windows\\";
// What started programs write on their output and error streams, in the device directory.
constexpr std::string_view kProgramOutput = "programs.log";

// Only the bare name is searched, so a dot in a folder name does not count as an extension.
bool HasExtension(std::wstring_view path) { return BareName(path).find(L'.') != std::wstring::npos; }

// Needs something before ".exe", so a name that is only ".exe" is refused; the comparison is
// lowercased, so ".EXE" passes.
bool IsProgramFile(std::wstring_view path) {
  std::wstring name = text::Lower(BareName(path));
  return name.size() > 4 && name.ends_with(L".exe");
}

// Journals the file and arguments as requested, not the resolved path, then sets the last error.
void Refuse(const StartRequest& request, const char* reason, DWORD error) {
  journal::Record("process.refused", {{"path", text::ToUtf8(request.file)},
                                      {"arguments", text::ToUtf8(request.arguments)},
                                      {"reason", reason}});
  SetLastError(error);
}

// Variables that describe the starter's own run and must not leak into the
// new program: its script, shots and wait notice belong to the starter alone.
constexpr std::string_view kNotInherited[] = {"POCKET_DEVICE=", "POCKET_PROGRAM=", "POCKET_PROGRAM_PATH=",
                                              "POCKET_SHOW=",   "POCKET_SCRIPT=",  "POCKET_SHOTS=",
                                              "POCKET_WAIT_NOTICE="};

// Inherited variables keep their order. The starter's own-run variables are dropped and rewritten
// for the new program, so POCKET_PROGRAM_PATH names the child, not the starter. POCKET_HEADLESS is
// inherited unless the request is headless, in which case it is forced to 1.
std::vector<std::string> ChildEnvironment(const StartRequest& request, const std::wstring& path) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view variable(*entry);
    bool dropped = false;
    for (std::string_view prefix : kNotInherited) dropped = dropped || variable.starts_with(prefix);
    if (request.headless && variable.starts_with("POCKET_HEADLESS=")) dropped = true;
    if (!dropped) env.emplace_back(variable);
  }
  std::optional<std::filesystem::path> root = device::Root();
  // With no device root the variable is present but empty.
  env.push_back("POCKET_DEVICE=" + (root ? root->string() : std::string()));
  env.push_back("POCKET_PROGRAM=" + text::ToUtf8(BareName(path)));
  env.push_back("POCKET_PROGRAM_PATH=" + text::ToUtf8(path));
  env.push_back("POCKET_SHOW=" + std::to_string(request.show));
  if (request.headless) env.push_back("POCKET_HEADLESS=1");
  if (!request.script.empty()) env.push_back("POCKET_SCRIPT=" + request.script);
  if (!request.shots.empty()) env.push_back("POCKET_SHOTS=" + request.shots);
  return env;
}

// The pointers point into `strings`, which must outlive them and not be resized; the trailing null
// ends the array, as execve needs.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What the spawning children report through the pipe.
struct Report {
  char kind;  // 'p': the program's pid; 'e': exec failed with errno
  int value;
};

// The write's result is ignored; a lost 'p' report leaves Start with no pid, and it refuses with
// "cannot start".
void Send(int fd, char kind, int value) {
  Report report{kind, value};
  [[maybe_unused]] ssize_t written = write(fd, &report, sizeof report);
}

// Forks twice so that the program is nobody's child: the middle process
// exits at once and is reaped here. Only async-signal-safe calls follow fork.
// The program's output goes to `output` (appended), never to the starter's
// streams: a starter reading those to their end would wait for the program.
std::optional<pid_t> Spawn(const std::string& host, std::vector<std::string> argv, std::vector<std::string> env,
                           const std::string& output, int& error) {
  // The pointer arrays are built before fork, so the children only exec and write, without
  // allocating.
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  int report[2];
  // O_CLOEXEC closes the program's copy of the write end when execve succeeds, so only a failed
  // exec reports 'e'.
  if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
  pid_t middle = fork();
  if (middle == 0) {
    // The new session, which the program inherits, separates it from the starter's controlling
    // terminal.
    setsid();
    pid_t program = fork();
    if (program == 0) {
      int null = open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, STDIN_FILENO);
      int log = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log < 0) log = open("/dev/null", O_WRONLY);
      if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
      }
      execve(host.c_str(), argvPointers.data(), envPointers.data());
      Send(report[1], 'e', errno);
      _exit(127);
    }
    Send(report[1], 'p', program);
    _exit(0);
  }
  close(report[1]);
  // Reaping the middle process leaves the program orphaned rather than a child of the starter. If
  // fork failed, no write end is left open and the read below returns at once.
  if (middle > 0) waitpid(middle, nullptr, 0);
  std::optional<pid_t> pid;
  error = 0;
  Report got{};
  // Reads until every write end is closed: the middle's at its exit, the program's at exec or
  // exit. An 'e' report makes the result a failure even after a pid arrived.
  while (read(report[0], &got, sizeof got) == sizeof got) {
    if (got.kind == 'p' && got.value > 0) pid = got.value;
    if (got.kind == 'e') error = got.value;
  }
  close(report[0]);
  if (error) return std::nullopt;
  return pid;
}

}  // namespace

std::optional<Started> Start(const StartRequest& request) {
  std::wstring file = request.file;
  if (file.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  // For example, "Calc" becomes \Windows\Calc and then \Windows\Calc.exe; any backslash makes the
  // name a path instead.
  if (file.find(L'\\') == std::wstring::npos) file = std::wstring(kWindowsFolder) + file;
  if (!HasExtension(file)) file += L".exe";
  std::optional<std::wstring> path = CanonicalPath(file);
  if (!path) {
    Refuse(request, "outside the device", ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  std::optional<Installed> installed = Lookup(*path);
  if (!installed) {
    Refuse(request, "not found", ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  // From here on the installed spelling replaces the requested one, for the program check, argv
  // and the environment.
  path = text::FromUtf8(installed->path);
  if (!IsProgramFile(*path)) {
    Refuse(request, "not a program", ERROR_BAD_EXE_FORMAT);
    return std::nullopt;
  }
  // The whole command line goes as one argument after the program name, unsplit.
  std::vector<std::string> argv{text::ToUtf8(BareName(*path))};
  if (!request.arguments.empty()) argv.push_back(text::ToUtf8(request.arguments));
  int error = 0;
  const std::optional<std::filesystem::path> root = device::Root();
  const std::string output = root ? (*root / kProgramOutput).string() : "/dev/null";
  std::optional<pid_t> pid =
      Spawn(installed->host, std::move(argv), ChildEnvironment(request, *path), output, error);
  if (!pid) {
    // An exec errno is journalled as its text; every spawn failure sets ERROR_FILE_NOT_FOUND.
    Refuse(request, error ? std::strerror(error) : "cannot start", ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  const int64_t startTime = StartTimeOf(*pid).value_or(0);
  // A program that has already ended has no start time to enter.
  if (startTime) EnterStarted({*pid, startTime, text::ToUtf8(*path), text::ToUtf8(request.arguments)});
  SetLastError(ERROR_SUCCESS);
  return Started{*pid, startTime};
}

std::optional<std::wstring> FindProgram(std::wstring_view name) {
  std::wstring file(name);
  if (!HasExtension(file)) file += L".exe";
  // A name with a backslash is looked up only where it says. A bare name is tried in \Windows,
  // then in the folder named by the main application's registry value, when that value is a
  // string.
  if (file.find(L'\\') != std::wstring::npos) {
    std::optional<std::wstring> path = CanonicalPath(file);
    std::optional<Installed> installed = path ? Lookup(*path) : std::nullopt;
    if (!installed || !IsProgramFile(text::FromUtf8(installed->path))) return std::nullopt;
    return text::FromUtf8(installed->path);
  }
  std::vector<std::wstring> folders{L"\\Windows"};
  const installation::InstallLocation& main = installation::MainApplication();
  std::optional<registry::Value> installDir = registry::GetValue(main.key, main.value);
  if (installDir && installDir->type == REG_SZ) folders.push_back(installDir->text);
  for (const std::wstring& folder : folders) {
    std::optional<std::wstring> path = CanonicalPath(folder + L"\\" + file);
    std::optional<Installed> installed = path ? Lookup(*path) : std::nullopt;
    if (installed && IsProgramFile(text::FromUtf8(installed->path))) return text::FromUtf8(installed->path);
  }
  return std::nullopt;
}

std::wstring SelfPath() {
  // Set in programs started through Start; otherwise the journal's program name is taken to be in
  // \Windows.
  if (const char* path = std::getenv("POCKET_PROGRAM_PATH"); path && *path) return text::FromUtf8(path);
  return std::wstring(kWindowsFolder) + text::FromUtf8(journal::ProgramName());
}

}  // namespace pocket::process
