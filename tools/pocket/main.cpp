// `pocket`, the device's command line: global options, the commands of
// every group, and one way of reporting mistakes and results.
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "commands.h"
#include "output.h"
#include "usage.h"

namespace pocket::cli {
namespace {
int g_exit = kOk;
}
void SetExit(int code) { g_exit = code; }
}  // namespace pocket::cli

namespace {

std::string g_device;

void AddDeviceOption(CLI::App& command) {
  command
      .add_option("--device", g_device,
                  "Device directory (default: $POCKET_DEVICE, else ${XDG_DATA_HOME:-~/.local/share}/pocket/default)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check([](const std::string& dir) { return dir.empty() ? std::string("the device folder is empty") : ""; });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pocket::cli;
  CLI::App app{"pocket: create, drive and inspect an emulated handheld device", "pocket"};
  app.require_subcommand(1);
  // Global options also after the command: pocket ps --device DIR.
  app.fallthrough();
  app.set_version_flag("--version", std::string("pocket ") + POCKET_VERSION);
  AddDeviceOption(app);
  // The device must be chosen before any command touches it, and programs
  // started from here inherit it.
  app.parse_complete_callback([] {
    const char* configured = std::getenv("POCKET_DEVICE");
    if (g_device.empty() && configured && !*configured)
      throw CLI::ValidationError("POCKET_DEVICE", "is empty: name a device folder, or unset it for the default device");
    if (!g_device.empty()) setenv("POCKET_DEVICE", g_device.c_str(), 1);
  });

  AddClockCommands(app);
  AddDbCommands(app);
  AddEventCommands(app);
  AddInitCommands(app);
  AddJournalCommands(app);
  AddLightCommands(app);
  AddNotifyCommands(app);
  AddPasswordCommands(app);
  AddProcessCommands(app);
  AddVolumeCommands(app);
  AddRegCommands(app);
  AddRunCommands(app);
  CompleteUsage(app);
  // A command whose first word stands for a program (run, start) keeps the
  // rest of the line for it: it takes the global options itself rather than
  // handing its words up.
  for (CLI::App* command : app.get_subcommands([](CLI::App* sub) { return sub->get_prefix_command(); })) {
    command->fallthrough(false);
    AddDeviceOption(*command);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    return ReportUsageError(app, e);
  }
  if (ReportStoreFault()) return kFailed;
  // Output that did not reach its place is a failure, not a shorter answer.
  if (!FlushOutput()) return kFailed;
  return g_exit;
}
