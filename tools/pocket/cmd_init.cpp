// pocket init: creates the device with the platform's defaults.
#include <iostream>

#include "commands.h"
#include "kernel/device.h"
#include "output.h"
#include "process/programs.h"

namespace pocket::cli {

void AddInitCommands(CLI::App& app) {
  static bool reinstall = false;
  auto* init = app.add_subcommand(
      "init", "Create the device (store, folders, registry defaults, installed programs) if it does not exist yet");
  init->add_flag("--reinstall", reinstall, "Install the programs and libraries again from the build (after a rebuild)");
  init->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    if (reinstall && !process::InstallBuilt()) {
      Error("cannot install the programs");
      return SetExit(kFailed);
    }
    std::cout << "device " << device::Root()->string() << '\n';
  });
}

}  // namespace pocket::cli
