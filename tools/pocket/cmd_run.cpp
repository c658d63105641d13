// pocket run [--headless] [--virtual-time] [--script FILE] [--shots DIR]
//            [--scale N] [PROGRAM [ARGS...]]
// Runs a program of the device as a child process. Everything after PROGRAM
// is its command line, joined with single blanks; pocket exits with the
// program's exit code; without PROGRAM it runs the home screen, Programs.
// The script goes to the program as given, so its messages name the file
// as the user wrote it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "automation/script.h"
#include "commands.h"
#include "kernel/text.h"
#include "output.h"
#include "process/host_binary.h"
#include "process/programs.h"
#include "process/start.h"
#include "script_options.h"
#include "usage.h"

namespace pocket::cli {
namespace {

namespace fs = std::filesystem;

struct RunOptions {
  bool headless = false;
  bool virtualTime = false;
  std::string script;
  std::string shots;
  int scale = 0;
};

struct Program {
  fs::path host;     // the executable that runs
  std::string name;  // the bare name the device knows it by
};

// A device path or bare name of an installed program, or a host path to an
// executable built for the device (tests run the demonstration program this
// way); otherwise nullopt, having said why.
std::optional<Program> FindProgram(const std::string& program) {
  if (program.find('/') == std::string::npos) {
    auto path = process::FindProgram(text::FromUtf8(program));
    auto installed = path ? process::Lookup(*path) : std::nullopt;
    if (!installed) {
      Error("run: no program " + program + " on the device");
      return std::nullopt;
    }
    return Program{installed->host, text::ToUtf8(process::BareName(*path))};
  }
  std::error_code ec;
  fs::path host = fs::absolute(program, ec);
  if (ec || !fs::is_regular_file(host, ec) || access(host.c_str(), X_OK) != 0) {
    Error("run: no program " + program + " on the device");
    return std::nullopt;
  }
  if (!process::BuiltForDevice(host)) {
    Error("run: " + program + " is not a program built for the device (it does not use the device's platform)");
    return std::nullopt;
  }
  return Program{host, host.filename().string()};
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

void SetOrUnset(const char* name, bool set, const std::string& value) {
  if (set)
    setenv(name, value.c_str(), 1);
  else
    unsetenv(name);
}

// The environment through which the platform in the child learns how it runs.
void SetRunEnvironment(const RunOptions& options, const Program& program) {
  SetOrUnset("POCKET_HEADLESS", options.headless || !HasDisplay(), "1");
  SetOrUnset("POCKET_VIRTUAL_TIME", options.virtualTime, "1");
  SetOrUnset("POCKET_SCRIPT", !options.script.empty(), options.script);
  // Nobody drives a headless run without a script: the program says how to end it.
  SetOrUnset("POCKET_WAIT_NOTICE", options.script.empty() && (options.headless || !HasDisplay()), "1");
  SetOrUnset("POCKET_SHOTS", !options.shots.empty(), options.shots);
  SetOrUnset("POCKET_SCALE", options.scale > 0, std::to_string(options.scale));
  setenv("POCKET_PROGRAM", program.name.c_str(), 1);
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Starts the program and waits for it: its exit code, or kFailed with a
// message when it could not start or was killed.
int RunProgram(const Program& program, const std::string& commandLine, const RunOptions& options) {
  // The child reports a failed exec through this pipe; a successful exec
  // closes it unread.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Error(std::string("cannot start ") + program.name + ": " + std::strerror(errno));
    return kFailed;
  }
  pid_t child = fork();
  if (child == 0) {
    SetRunEnvironment(options, program);
    std::string path = program.host.string();
    std::vector<char*> argv = {path.data()};
    std::string line = commandLine;
    if (!line.empty()) argv.push_back(line.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    int error = errno;
    [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    Error(std::string("cannot start ") + program.name + ": " + std::strerror(errno));
    return kFailed;
  }
  int execError = 0;
  bool execFailed = read(report[0], &execError, sizeof execError) == sizeof execError;
  close(report[0]);

  // Ctrl+C reaches the program too; pocket waits to report how it ended.
  struct sigaction ignore {}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);

  if (execFailed) {
    Error("cannot start " + program.name + ": " + std::strerror(execError));
    return kFailed;
  }
  if (WIFSIGNALED(status)) {
    int signal = WTERMSIG(status);
    Error(program.name + " was killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
    return kFailed;
  }
  return WEXITSTATUS(status);
}

}  // namespace

// The device's home screen, what a run without a program opens.
constexpr char kHomeScreen[] = "\\Windows\\Programs.exe";

void AddRunCommands(CLI::App& app) {
  static RunOptions options;
  auto* run = app.add_subcommand("run", "Run a program on the device (without one, the home screen)");
  run->add_flag("--headless", options.headless, "No screen window, even with a display");
  run->add_flag("--virtual-time", options.virtualTime,
                "The program's clock jumps over sleeps and idle waits for timers instead of waiting");
  run->add_option("--script", options.script, "Drive the program with the steps of FILE")->type_name("FILE");
  run->add_option("--shots", options.shots, "Folder for the script's screenshots (default: the current one)")
      ->type_name("DIR");
  run->add_option("--scale", options.scale, "Scale of the screen window")->type_name("N")->check(CLI::Range(1, 8));
  // PROGRAM and everything after it stay unparsed: they are the program's.
  run->prefix_command();
  run->footer("pocket run [--headless] [--virtual-time] [--script FILE] [--shots DIR] [--scale N] [PROGRAM [ARGS...]]\n"
              "Options come before PROGRAM; the rest is its command line.\n"
              "PROGRAM: a device path, a bare name (with or without .exe), or a host path to an executable built for the device; "
              "without one, the home screen (Programs).\n"
              "A headless run without a script waits for input until ended: pocket stop PID, or Ctrl+C.\n\n" +
              automation::ScriptLanguage());
  run->callback([run] {
    std::vector<std::string> words = run->remaining();
    // Options come before PROGRAM, so a leading dash is a mistyped option.
    if (!words.empty() && words[0].starts_with("-")) return SetExit(UnknownOption(*run, words[0]));
    if (words.empty()) words.push_back(kHomeScreen);
    if (!RequireDevice()) return SetExit(kFailed);
    std::optional<Program> program = FindProgram(words[0]);
    if (!program) return SetExit(kFailed);
    if (!PrepareScript("run", options.script, options.shots)) return SetExit(kFailed);
    words.erase(words.begin());
    SetExit(RunProgram(*program, JoinCommandLine(words), options));
  });
}

}  // namespace pocket::cli
