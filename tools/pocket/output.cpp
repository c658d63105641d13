#include "output.h"

#include <iostream>

#include "kernel/device.h"
#include "setup/first_start.h"

namespace pocket::cli {

void Error(std::string_view message) { std::cerr << "pocket: " << message << '\n'; }

bool RequireDevice() {
  if (!device::Root()) {
    Error(device::LastError());
    return false;
  }
  if (!device::FirstStart()) {
    Error("cannot open the device store " + device::StorePath().string());
    return false;
  }
  return true;
}

void PrintJson(const nlohmann::json& document) { std::cout << document.dump(2) << '\n'; }

}  // namespace pocket::cli
