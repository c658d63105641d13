// pocket notify list [--json] | clear HANDLE | add --at TIME (--run PROGRAM [--args TEXT] | --title T --text X
//        [--sound FILE] [--flags N]) | fire [--until TIME] [--wait] [--script FILE] [--shots DIR] | watch
#include <notify.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "commands.h"
#include "kernel/clock.h"
#include "kernel/text.h"
#include "launch.h"
#include "notify/firing.h"
#include "notify/service.h"
#include "output.h"
#include "process/start.h"
#include "script_options.h"

namespace pocket::cli {
namespace {

// An absent time becomes JSON null rather than being left out, so every registration object has
// the same keys.
nlohmann::json OptionalTime(const std::optional<int64_t>& ms) {
  return ms ? nlohmann::json(notify::FormatTime(*ms)) : nlohmann::json(nullptr);
}

nlohmann::json ToJson(const notify::Registration& r) {
  return {{"handle", r.handle},
          {"application", r.application},
          {"arguments", r.arguments},
          {"type", notify::TypeName(r.type)},
          {"event", r.event},
          {"start", OptionalTime(r.startMs)},
          {"end", OptionalTime(r.endMs)},
          {"flags", r.actionFlags},
          {"title", r.title},
          {"text", r.text},
          {"sound", r.sound},
          {"status", notify::StatusName(r.status)}};
}

// The text form shows the start time when there is one, and the event name otherwise, then the
// program with its arguments, and a reminder's title in quotes.
void List(bool asJson) {
  std::vector<notify::Registration> registrations = notify::List();
  if (asJson) return PrintJsonArray(registrations, ToJson);
  for (const notify::Registration& r : registrations) {
    std::cout << r.handle << "  " << notify::TypeName(r.type) << "  " << notify::StatusName(r.status) << "  ";
    if (r.startMs) std::cout << notify::FormatTime(*r.startMs);
    else std::cout << "event " << r.event;
    std::cout << "  " << r.application;
    if (!r.arguments.empty()) std::cout << ' ' << r.arguments;
    if (r.hasUserNotification && !r.title.empty()) std::cout << "  \"" << r.title << '"';
    std::cout << '\n';
  }
}

// Set only by the signal handlers that Watch installs.
volatile std::sig_atomic_t g_stopWatching = 0;

// Fires what comes due as the device clock passes, until interrupted.
void Watch() {
  std::signal(SIGINT, [](int) { g_stopWatching = 1; });
  std::signal(SIGTERM, [](int) { g_stopWatching = 1; });
  constexpr auto kPoll = std::chrono::milliseconds(200);
  while (!g_stopWatching) {
    // Each pass fires whatever is due at the current device time; the started processes are not
    // waited for.
    Launched(notify::FireDue(clock::NowMs()), false);
    std::this_thread::sleep_for(kPoll);
  }
}

// A device time as the options give it; false after saying why.
bool ParseTime(const std::string& text, int64_t& deviceMs) {
  // On failure it prints the error itself, so callers only pick the exit code.
  if (clock::Parse(text, deviceMs)) return true;
  Error("not a time: \"" + text + "\" (YYYY-MM-DD HH:MM:SS)");
  return false;
}

// What `notify add` registers.
struct Addition {
  // The option values are kept as given; ToRegistration checks and converts them.
  std::string at;
  std::string run;
  std::string args;
  std::string title;
  std::string text;
  std::string sound;
  // Used only for a reminder, and only when --flags was actually given.
  uint32_t flags = 0;
};

// The registration the options describe, or nullopt after saying why.
std::optional<notify::Registration> ToRegistration(const Addition& a, bool flagsGiven) {
  notify::Registration r;
  int64_t atMs = 0;
  if (!ParseTime(a.at, atMs)) return std::nullopt;
  // A single --at time serves as both start and end.
  r.startMs = r.endMs = atMs;
  // A non-empty --run makes a timed program start, and any reminder fields are not read; CLI11's
  // excludes already refuses them together with --run.
  if (!a.run.empty()) {
    r.type = CNT_TIME;
    r.application = a.run;
    r.arguments = a.args;
    return r;
  }
  // Without --run, a title or a text must be present; a text with an empty title is accepted.
  if (a.title.empty() && a.text.empty()) {
    Error("notify add: --run PROGRAM, or a reminder's --title and --text, is required");
    return std::nullopt;
  }
  // The command line's own reminder, shown as every reminder is.
  r.type = CNT_CLASSICTIME;
  r.application = "pocket";
  r.hasUserNotification = true;
  // When --flags is absent the reminder gets the dialog, plus sound only if a sound was named, so
  // --sound alarm.wav gives PUN_DIALOG | PUN_SOUND; an explicit --flags 0 stays 0.
  r.actionFlags = flagsGiven ? a.flags : PUN_DIALOG | (a.sound.empty() ? 0 : PUN_SOUND);
  r.title = a.title;
  r.text = a.text;
  r.sound = a.sound;
  // maxSound is the byte size of the sound name as wide text, terminator included: a 9-character
  // name gives (9 + 1) * sizeof(WCHAR).
  r.maxSound = static_cast<uint32_t>((text::FromUtf8(a.sound).size() + 1) * sizeof(WCHAR));
  return r;
}

// A timed start names the program by its device path, as `run` finds it.
bool FindApplication(notify::Registration& r) {
  // The name is resolved by process::FindProgram; on success the stored application becomes that
  // full device path, converted back to UTF-8.
  std::optional<std::wstring> path = process::FindProgram(text::FromUtf8(r.application));
  if (!path) {
    Error("notify add: no program " + r.application + " on the device");
    return false;
  }
  r.application = text::ToUtf8(*path);
  return true;
}

}  // namespace

void AddNotifyCommands(CLI::App& app) {
  auto* notifyCommand = app.add_subcommand("notify", "Look into the notification service");
  notifyCommand->require_subcommand(1);

  static bool asJson = false;
  auto* list = notifyCommand->add_subcommand("list", "Print every registration: timed, user and event");
  list->add_flag("--json", asJson, "As a JSON array");
  list->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    List(asJson);
  });

  static std::string handleText;
  auto* clear = notifyCommand->add_subcommand("clear", "Remove one registration");
  clear->add_option("handle", handleText, "Its handle, as `notify list` prints it")->required();
  clear->callback([] {
    uint32_t handle = 0;
    // The whole string must be consumed as digits: signs, spaces, trailing text, and values too
    // large for uint32_t are all rejected.
    auto [end, error] = std::from_chars(handleText.data(), handleText.data() + handleText.size(), handle);
    // Handle 0 is refused as well; notify::Add uses 0 to mean that storing failed.
    if (error != std::errc() || end != handleText.data() + handleText.size() || handle == 0) {
      Error("not a handle: \"" + handleText + "\"");
      return SetExit(kUsage);
    }
    if (!RequireDevice()) return SetExit(kFailed);
    if (!notify::Clear(handle)) {
      Error("no notification with handle " + handleText);
      return SetExit(kFailed);
    }
  });

  // One static Addition collects every add option, and the callback reads it after parsing.
  static Addition addition;
  static bool addJson = false;
  auto* add = notifyCommand->add_subcommand(
      "add", "Register a timed start (--run) or a reminder (--title, --text) and print its handle");
  add->add_option("--at", addition.at, "When, in device time: \"YYYY-MM-DD HH:MM:SS\"")->type_name("TIME")->required();
  auto* run = add->add_option("--run", addition.run, "Start this program then (a device path or bare name)")
                  ->type_name("PROGRAM");
  // --args is accepted only together with --run.
  add->add_option("--args", addition.args, "The program's command line")->type_name("TEXT")->needs(run);
  add->add_option("--title", addition.title, "The reminder's title")->excludes(run);
  add->add_option("--text", addition.text, "The reminder's text")->excludes(run);
  add->add_option("--sound", addition.sound, "The reminder's sound: a device path, or a name in \\Windows")
      ->type_name("FILE")
      ->excludes(run);
  auto* flags = add->add_option("--flags", addition.flags,
                                "PUN_* flags: 1 light, 2 vibrate, 4 window, 8 sound, 16 repeat the sound "
                                "(default: 4, with 8 when there is a sound)")
                    ->type_name("N")
                    ->excludes(run);
  add->add_flag("--json", addJson, "As a JSON object: {\"handle\": N}");
  // flags->count() tells an explicit --flags apart from the default 0 already in addition.flags.
  add->callback([flags] {
    std::optional<notify::Registration> registration = ToRegistration(addition, flags->count() > 0);
    // Bad options fail with kUsage before the device is opened.
    if (!registration) return SetExit(kUsage);
    if (!RequireDevice()) return SetExit(kFailed);
    // Only timed starts name a program to look up; a reminder's application stays "pocket".
    if (registration->type == CNT_TIME && !FindApplication(*registration)) return SetExit(kFailed);
    uint32_t handle = notify::Add(*registration);
    if (handle == 0) {
      Error("notify add: the registration could not be stored");
      return SetExit(kFailed);
    }
    if (addJson) return PrintJson({{"handle", handle}});
    std::cout << handle << '\n';
  });

  static std::string until;
  static bool wait = false;
  static notify::FiringScript script;
  auto* fire = notifyCommand->add_subcommand(
      "fire", "Run every due notification once, in time order: start its application, or show its reminder");
  fire->add_option("--until", until, "Fire what is due up to this device time, \"YYYY-MM-DD HH:MM:SS\" (default: now)");
  fire->add_flag("--wait", wait, "Wait until the started applications have ended (reminder windows wait for the user)");
  fire->add_option("--script", script.file, "Drive the programs it starts (reminder windows, timed starts) with the steps of FILE, and wait for them")
      ->type_name("FILE");
  fire->add_option("--shots", script.shots, "Folder for the script's screenshots (default: the current one)")
      ->type_name("DIR");
  fire->callback([] {
    int64_t untilMs = 0;
    // An empty --until means now, read from the device clock only after the device has been
    // opened.
    if (!until.empty() && !ParseTime(until, untilMs)) return SetExit(kUsage);
    if (!RequireDevice()) return SetExit(kFailed);
    if (!PrepareScript("notify fire", script.file, script.shots)) return SetExit(kFailed);
    const int64_t mark = JournalMark();
    std::vector<process::Started> started =
        Launched(notify::FireDue(until.empty() ? clock::NowMs() : untilMs, script), !script.file.empty());
    // A script implies waiting, because its steps drive the started programs until they end.
    if ((wait || !script.file.empty()) && !WaitForAll(started, mark)) SetExit(kFailed);
  });

  notifyCommand->add_subcommand("watch", "Fire notifications as they come due, until stopped (Ctrl+C)")
      ->callback([] {
        if (!RequireDevice()) return SetExit(kFailed);
        // Watch returns only after Ctrl+C or SIGTERM, and it leaves the exit code untouched.
        Watch();
      });
}

}  // namespace pocket::cli
