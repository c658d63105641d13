// pocket notify list [--json] | clear HANDLE | fire [--until TIME] [--wait] | watch
#include <charconv>
#include <csignal>
#include <thread>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "firing.h"
#include "kernel/clock.h"
#include "launch.h"
#include "notify/service.h"
#include "output.h"

namespace pocket::cli {
namespace {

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

volatile std::sig_atomic_t g_stopWatching = 0;

// Fires what comes due as the device clock passes, until interrupted.
void Watch() {
  std::signal(SIGINT, [](int) { g_stopWatching = 1; });
  std::signal(SIGTERM, [](int) { g_stopWatching = 1; });
  constexpr auto kPoll = std::chrono::milliseconds(200);
  while (!g_stopWatching) {
    FireDue(clock::NowMs());
    std::this_thread::sleep_for(kPoll);
  }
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
    auto [end, error] = std::from_chars(handleText.data(), handleText.data() + handleText.size(), handle);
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

  static std::string until;
  static bool wait = false;
  auto* fire = notifyCommand->add_subcommand(
      "fire", "Run every due notification once, in time order: start its application, or remind");
  fire->add_option("--until", until, "Fire what is due up to this device time, \"YYYY-MM-DD HH:MM:SS\" (default: now)");
  fire->add_flag("--wait", wait, "Wait until the started programs have ended");
  fire->callback([] {
    int64_t untilMs = 0;
    if (!until.empty() && !clock::Parse(until, untilMs)) {
      Error("not a time: \"" + until + "\" (YYYY-MM-DD HH:MM:SS)");
      return SetExit(kUsage);
    }
    if (!RequireDevice()) return SetExit(kFailed);
    std::vector<process::Started> started = FireDue(until.empty() ? clock::NowMs() : untilMs);
    if (wait) WaitForAll(started);
  });

  notifyCommand->add_subcommand("watch", "Fire notifications as they come due, until stopped (Ctrl+C)")
      ->callback([] {
        if (!RequireDevice()) return SetExit(kFailed);
        Watch();
      });
}

}  // namespace pocket::cli
