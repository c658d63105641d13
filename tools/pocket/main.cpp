// `pocket`, the device's command line: global options, the commands of
// every group, and one way of reporting mistakes and results.
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

int main(int argc, char** argv) {
  using namespace pocket::cli;
  CLI::App app{"pocket: create, drive and inspect an emulated handheld device", "pocket"};
  app.require_subcommand(1);
  // Global options also after the command: pocket ps --device DIR.
  app.fallthrough();
  app.set_version_flag("--version", std::string("pocket ") + POCKET_VERSION);
  std::string device;
  auto* deviceOption =
      app.add_option("--device", device,
                     "Device directory (default: $POCKET_DEVICE, else ${XDG_DATA_HOME:-~/.local/share}/pocket/default)")
          ->envname("POCKET_DEVICE")
          ->type_name("DIR")
          ->check([](const std::string& dir) { return dir.empty() ? std::string("the device folder is empty") : ""; });
  // The device must be chosen before any command touches it, and programs
  // started from here inherit it.
  app.parse_complete_callback([&] {
    const char* configured = std::getenv("POCKET_DEVICE");
    if (!deviceOption->count() && configured && !*configured)
      throw CLI::ValidationError("POCKET_DEVICE", "is empty: name a device folder, or unset it for the default device");
    if (!device.empty()) setenv("POCKET_DEVICE", device.c_str(), 1);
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    return ReportUsageError(app, e);
  }
  if (ReportStoreFault()) return kFailed;
  // Output that did not reach its place (a full disk, a closed pipe) is a
  // failure, not a shorter answer.
  errno = 0;
  if (!std::cout.flush()) {
    Error(std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
    return kFailed;
  }
  return g_exit;
}
