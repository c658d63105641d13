// pocket init: creates the device with the platform's defaults.
#include <iostream>

#include "commands.h"
#include "kernel/device.h"
#include "output.h"

namespace pocket::cli {

void AddInitCommands(CLI::App& app) {
  app.add_subcommand("init", "Create the device (store, folders, registry defaults) if it does not exist yet")
      ->callback([] {
        if (!RequireDevice()) return SetExit(kFailed);
        std::cout << "device " << device::Root()->string() << '\n';
      });
}

}  // namespace pocket::cli
