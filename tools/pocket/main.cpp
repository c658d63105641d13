#include <cstdlib>
#include <iostream>

#include "commands.h"

namespace pocket::cli {
namespace {
int g_exit = kOk;
}
void SetExit(int code) { g_exit = code; }
}  // namespace pocket::cli

int main(int argc, char** argv) {
  using namespace pocket::cli;
  CLI::App app{"pocket: create, drive and inspect an emulated handheld device"};
  app.require_subcommand(1);
  std::string device;
  app.add_option("--device", device, "Device directory (default: $POCKET_DEVICE, else ~/.local/share/pocket/default)")
      ->envname("POCKET_DEVICE");
  // The device must be chosen before any command touches it, and programs
  // started from here inherit it.
  app.parse_complete_callback([&] {
    if (!device.empty()) setenv("POCKET_DEVICE", device.c_str(), 1);
  });

  AddClockCommands(app);
  AddJournalCommands(app);
  AddLightCommands(app);
  AddVolumeCommands(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kUsage;
  }
  return g_exit;
}
