// pocket volume get [--json] | set LEFT [RIGHT]
// Channel levels are 0 (silent) to 65535 (full), in decimal or as a hex word
// ("0x8000"); RIGHT defaults to LEFT.
#include <mmsystem.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "commands.h"
#include "output.h"

namespace pocket::cli {
namespace {

// An optional 0x or 0X prefix selects base 16, otherwise decimal; the value is parsed as unsigned
// and then bounded to a word, so "0x8000" gives 32768 while "65536" is refused.
std::optional<uint16_t> ParseLevel(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // text.empty() refuses both "" and a bare "0x" left empty by the prefix removal.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

void AddVolumeCommands(CLI::App& app) {
  auto* volume = app.add_subcommand("volume", "Read or set the device's wave-output volume");
  volume->require_subcommand(1);

  // Static so the flag's storage outlives this function, since the callback reads it later.
  static bool asJson = false;
  auto* get = volume->add_subcommand("get", "Print the left and right channel levels (0..65535)");
  get->add_flag("--json", asJson, "As a JSON object");
  get->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    DWORD level = 0;
    if (waveOutGetVolume(nullptr, &level) != MMSYSERR_NOERROR) {
      Error("cannot read the volume");
      return SetExit(kFailed);
    }
    // The low word holds the left channel and the high word the right.
    unsigned left = LOWORD(level), right = HIWORD(level);
    if (asJson)
      std::cout << nlohmann::json{{"left", left}, {"right", right}}.dump() << '\n';
    else
      std::cout << "left " << left << " right " << right << '\n';
  });

  static std::string leftText, rightText;
  auto* set = volume->add_subcommand("set", "Set the channel levels: 0..65535 or a hex word like 0x8000");
  set->add_option("left", leftText, "Left channel level")->required();
  set->add_option("right", rightText, "Right channel level (default: the left one)");
  set->callback([] {
    std::optional<uint16_t> left = ParseLevel(leftText);
    // An empty rightText means RIGHT was not given, so right takes left's level, including when
    // left failed.
    std::optional<uint16_t> right = rightText.empty() ? left : ParseLevel(rightText);
    if (!left || !right) {
      // Left is checked first, so the message quotes the right text only when left parsed.
      Error("not a volume level: \"" + (left ? rightText : leftText) + "\" (expected 0..65535 or 0x0000..0xFFFF)");
      return SetExit(kUsage);
    }
    if (!RequireDevice()) return SetExit(kFailed);
    // Packs left into the low word and right into the high word, matching `get`: "set 0x8000"
    // stores 0x80008000.
    if (waveOutSetVolume(nullptr, MAKELONG(*left, *right)) != MMSYSERR_NOERROR) {
      Error("cannot store the volume");
      return SetExit(kFailed);
    }
  });
}

}  // namespace pocket::cli
