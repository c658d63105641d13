#include <cstdlib>
#include <iostream>

#include "commands.h"
#include "output.h"

namespace pocket::cli {
namespace {
int g_exit = kOk;
}
void SetExit(int code) { g_exit = code; }

namespace {

// A word where a command was expected is named as an unknown command rather
// than as a missing one.
bool ReportUnknownCommand(CLI::App& app) {
  CLI::App* command = &app;
  std::string path = "pocket";
  while (!command->get_subcommands().empty()) {
    command = command->get_subcommands().front();
    path += " " + command->get_name();
  }
  if (command->get_subcommands([](CLI::App*) { return true; }).empty()) return false;
  for (const std::string& word : app.remaining(true)) {
    if (word.starts_with("-")) continue;
    std::cerr << "pocket: unknown command '" << word << "' (see " << path << " --help)\n";
    return true;
  }
  return false;
}

}  // namespace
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    if (!ReportUnknownCommand(app)) app.exit(e);
    return kUsage;
  }
  if (ReportStoreFault()) return kFailed;
  // Output that did not reach its place is a failure, not a shorter answer.
  if (!FlushOutput()) return kFailed;
  return g_exit;
}
