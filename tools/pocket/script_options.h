// A script and its screenshots' folder given on the command line, for a
// program `pocket` starts (run, or the reminder windows of a firing).
#pragma once
#include <string>

namespace pocket::cli {

// Checks the script (if any) and makes the screenshots' folder (if any),
// turning both into absolute host paths for the program; false after saying
// why, prefixed with `command`.
bool PrepareScript(const std::string& command, std::string& script, std::string& shots);

}  // namespace pocket::cli
