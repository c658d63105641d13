// pocket light [--json]: the notification light's state.
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "led/light.h"
#include "output.h"

namespace pocket::cli {

void AddLightCommands(CLI::App& app) {
  auto* light = app.add_subcommand("light", "Print the notification light's state: off, on or blinking");
  static bool asJson = false;
  light->add_flag("--json", asJson, "As a JSON object");
  light->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    // Lights are read in turn from 0 to led::kLightCount - 1; the first unreadable one stops the
    // command after the earlier lights have already printed.
    for (unsigned number = 0; number < led::kLightCount; ++number) {
      std::optional<led::LightState> state = led::ReadLight(number);
      if (!state) {
        Error("cannot read the notification light");
        return SetExit(kFailed);
      }
      const char* mode = led::ModeName(state->mode);
      // JSON gives the mode both as its number and as the name from led::ModeName, one object a
      // line.
      if (asJson)
        std::cout << nlohmann::json{{"light", number}, {"mode", static_cast<int>(state->mode)}, {"state", mode}}.dump()
                  << '\n';
      else
        std::cout << "light " << number << ": " << mode << '\n';
    }
  });
}

}  // namespace pocket::cli
