// pocket clock get [--json] | set "YYYY-MM-DD HH:MM:SS" | reset
#include <iostream>

#include "commands.h"
#include "kernel/clock.h"
#include "output.h"

namespace pocket::cli {

void AddClockCommands(CLI::App& app) {
  auto* clockCommand = app.add_subcommand("clock", "Read or set the device clock");
  clockCommand->require_subcommand(1);

  // Static because CLI11 binds the flag by reference and the callback lambda captures nothing; the
  // value is filled in during parsing, before the callback runs.
  static bool asJson = false;
  auto* get = clockCommand->add_subcommand("get", "Print the device time");
  get->add_flag("--json", asJson, "As a JSON object: the time and its offset to the host clock in milliseconds");
  get->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    // This is the device clock, which runs at the stored offset from the host clock; --json
    // reports that offset next to it.
    const std::string now = clock::Format(clock::NowMs(), false);
    if (asJson) return PrintJson({{"time", now}, {"offset_ms", clock::OffsetMs()}});
    std::cout << now << '\n';
  });

  static std::string when;
  auto* set = clockCommand->add_subcommand("set", "Set the device time (the host clock is not touched)");
  set->add_option("time", when, "\"YYYY-MM-DD HH:MM:SS\"")->required();
  set->callback([] {
    int64_t deviceMs = 0;
    // The text is parsed before the device is opened, so a malformed time is a usage error
    // (kUsage) even when there is no device.
    if (!clock::Parse(when, deviceMs)) {
      Error("not a time: \"" + when + "\" (expected \"YYYY-MM-DD HH:MM:SS\")");
      return SetExit(kUsage);
    }
    if (!RequireDevice()) return SetExit(kFailed);
    if (!clock::SetNow(deviceMs)) {
      Error("cannot store the clock offset");
      return SetExit(kFailed);
    }
  });

  clockCommand->add_subcommand("reset", "Make the device time the host's local time again")->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    // Reset stores a zero offset rather than a time, so the device clock follows the host clock
    // again.
    if (!clock::SetOffsetMs(0)) {
      Error("cannot store the clock offset");
      return SetExit(kFailed);
    }
  });
}

}  // namespace pocket::cli
