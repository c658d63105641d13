// How `pocket` meets its user before any command runs: help on every level,
// bare groups that list their commands, `help [COMMAND]`, and usage errors
// that name the nearest command or option and exit 2.
#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pocket::cli {

// The closest of `candidates` to a mistyped `word`, if one is close enough
// to be what was meant.
std::optional<std::string> Nearest(const std::string& word, const std::vector<std::string>& candidates);

// After every command has been added: each --help states the exit codes, a
// group given alone lists its commands, and `pocket help [COMMAND...]`
// prints a command's help.
void CompleteUsage(CLI::App& app);

// Says what was wrong with the command line (with a suggestion where there
// is one) and answers the usage exit code.
int ReportUsageError(CLI::App& app, const CLI::ParseError& error);

// A word where `command` takes options only ("--headles"): says so, with the
// nearest option, and answers the usage exit code.
int UnknownOption(const CLI::App& command, const std::string& word);

}  // namespace pocket::cli
