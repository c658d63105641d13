// Messages of the command line: results on standard output, errors on
// standard error as one line starting with "pocket: ".
#pragma once
#include <string_view>

namespace pocket::cli {

void Error(std::string_view message);
// Opens the device and its store, or says why not (the caller exits 1).
bool RequireDevice();

}  // namespace pocket::cli
