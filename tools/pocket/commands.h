// `pocket`, the device's command line: each command group adds its
// subcommands to the application in its own file.
#pragma once
#include <CLI/CLI.hpp>

namespace pocket::cli {

// Exit codes of every command.
enum Exit : int { kOk = 0, kFailed = 1, kUsage = 2 };

// The result a subcommand's callback leaves for main() to return.
void SetExit(int code);

void AddClockCommands(CLI::App& app);
void AddDbCommands(CLI::App& app);
void AddEventCommands(CLI::App& app);
void AddInitCommands(CLI::App& app);
void AddJournalCommands(CLI::App& app);
void AddLightCommands(CLI::App& app);
void AddNotifyCommands(CLI::App& app);
void AddPasswordCommands(CLI::App& app);
void AddProcessCommands(CLI::App& app);
void AddVolumeCommands(CLI::App& app);
void AddRegCommands(CLI::App& app);
void AddRunCommands(CLI::App& app);

}  // namespace pocket::cli
