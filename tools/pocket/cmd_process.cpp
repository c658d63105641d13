// pocket ps [--json] | start PROGRAM [ARGS...] | stop PID
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "kernel/text.h"
#include "launch.h"
#include "output.h"
#include "process/process_table.h"
#include "process/stop.h"
#include "usage.h"

namespace pocket::cli {
namespace {

// Grace period in milliseconds for process::Stop, shared by `stop` and by the cleanup after a
// start whose pid could not be printed, so both end a program the same way.
constexpr int kStopGraceMs = 3000;

// The JSON form carries one object per entry with pid, path, arguments and priority; the text form
// prints only pid, two blanks and path, adding a blank and the arguments only when they are
// non-empty.
void PrintProcesses(bool asJson) {
  std::vector<process::ProcessEntry> processes = process::List();
  if (asJson) {
    return PrintJsonArray(processes, [](const process::ProcessEntry& p) {
      return nlohmann::json{{"pid", p.pid}, {"path", p.path}, {"arguments", p.arguments}, {"priority", p.priority}};
    });
  }
  for (const auto& p : processes) {
    std::cout << p.pid << "  " << p.path;
    if (!p.arguments.empty()) std::cout << ' ' << p.arguments;
    std::cout << '\n';
  }
}

// Joins with single blanks and no leading blank, so {"a", "b"} gives "a b" and an empty list gives
// "".
std::string Join(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

}  // namespace

void AddProcessCommands(CLI::App& app) {
  // Static because the callbacks run after this function has returned and CLI11 writes into these
  // variables; asJson is bound by both `ps` and `start`.
  static bool asJson = false;
  auto* ps = app.add_subcommand("ps", "List the device's running programs: pid, device path, command line");
  ps->add_flag("--json", asJson, "As a JSON array");
  ps->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    PrintProcesses(asJson);
  });

  static std::string program;
  static std::vector<std::string> arguments;
  auto* start = app.add_subcommand(
      "start", "Start a device program detached and headless; prints its pid. PROGRAM is a device path or a bare "
               "name (\".exe\" optional) in \\Windows or the main application's install folder");
  start->add_option("program", program, "The program")->required();
  start->add_option("args", arguments, "Its command line");
  start->add_flag("--json", asJson, "As a JSON object: {\"pid\": N, \"path\": the device path}");
  // Words after PROGRAM are left for its command line instead of being parsed as pocket's own
  // options.
  start->prefix_command();
  start->callback([start] {
    // A leading dash here is a mistyped pocket option rather than a program name, so it is
    // reported as unknown and nothing is started.
    if (program.starts_with("-")) return SetExit(UnknownOption(*start, program));
    if (!RequireDevice()) return SetExit(kFailed);
    // A name found nowhere still goes to the start, which says why it fails.
    std::optional<std::wstring> path = process::FindProgram(text::FromUtf8(program));
    // When FindProgram finds nothing, the name as typed is passed on unchanged, and the same
    // fallback names the path in the JSON output.
    std::optional<process::Started> started = Launch(path ? text::ToUtf8(*path) : program, Join(arguments), true);
    if (!started) return SetExit(kFailed);
    if (asJson) return PrintJson({{"pid", started->pid}, {"path", path ? text::ToUtf8(*path) : program}});
    std::cout << started->pid << '\n';
    // A starter that cannot be told the pid cannot stop the program either:
    // a failed start leaves nothing running.
    if (!FlushOutput()) {
      // Uses the same grace as `stop`, so the program gets the same chance to close before it is
      // ended for good.
      process::Stop(started->pid, kStopGraceMs);
      Error("stopped " + program + " again (pid " + std::to_string(started->pid) + "), as its pid could not be told");
      return SetExit(kFailed);
    }
  });

  static std::string pidText;
  auto* stop = app.add_subcommand("stop", "End a device program as the platform's close does, for good after a wait");
  stop->add_option("pid", pidText, "Its process id, as `pocket ps` prints it")->required();
  stop->callback([] {
    int64_t pid = 0;
    // from_chars refuses leading blanks and a '+', and the end check refuses trailing text: "42x"
    // stops at 'x' and is refused, while pid <= 0 refuses "0" and "-5".
    auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) {
      Error("not a process id: \"" + pidText + "\"");
      return SetExit(kUsage);
    }
    // The pid text is checked before the device, so a malformed pid exits with kUsage without
    // touching the device.
    if (!RequireDevice()) return SetExit(kFailed);
    // A false result from Stop is reported as no such process.
    if (!process::Stop(pid, kStopGraceMs)) {
      Error("no device process " + pidText);
      return SetExit(kFailed);
    }
  });
}

}  // namespace pocket::cli
