/*
 * Checks a program's script options before it starts: the script is loaded only to find its
 * errors, and the screenshot folder is created and made absolute.
 */
#include "script_options.h"

#include <filesystem>

#include "automation/script.h"
#include "output.h"

namespace pocket::cli {

namespace fs = std::filesystem;

bool PrepareScript(const std::string& command, std::string& script, std::string& shots) {
  std::error_code ec;
  if (!script.empty()) {
    automation::Script parsed = automation::LoadScript(script);
    // A negative errorLine is an error with no line to name; a positive one is passed to Where as
    // the script line.
    if (parsed.errorLine < 0) {
      Error(command + ": " + parsed.error);
      return false;
    }
    if (parsed.errorLine > 0) {
      // The form of the program's own script errors, which name no command.
      Error(automation::Where(script, parsed.errorLine, parsed.error));
      return false;
    }
  }
  if (!shots.empty()) {
    fs::create_directories(shots, ec);
    // Failures of create_directories are ignored; whether a folder exists afterwards decides.
    if (!fs::is_directory(shots, ec)) {
      Error(command + ": cannot make the screenshot folder " + shots);
      return false;
    }
    shots = fs::absolute(shots, ec).string();
  }
  return true;
}

}  // namespace pocket::cli
