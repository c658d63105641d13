// A script and its screenshots' folder given on the command line, for a
// program `pocket` starts (run, or the reminder windows of a firing).
#pragma once
#include <string>

namespace pocket::cli {

// Checks the script (if any) and makes the screenshots' folder (if any),
// turning the folder into an absolute host path for the program; the script
// stays as given (the program runs in the same folder), so its messages name
// it as the user wrote it. False after saying why: a script's error in its
// own form (pocket: FILE:LINE: STEP: WHY), anything else prefixed with `command`.
bool PrepareScript(const std::string& command, std::string& script, std::string& shots);

}  // namespace pocket::cli
