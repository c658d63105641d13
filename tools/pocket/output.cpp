#include "output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "kernel/device.h"
#include "setup/first_start.h"
#include "store/fault.h"
#include "store/store.h"

namespace pocket::cli {

void Error(std::string_view message) { std::cerr << "pocket: " << message << '\n'; }

bool RequireDevice() {
  if (!device::Root()) {
    Error(device::LastError());
    return false;
  }
  // A damaged store is found before the command, or a first-start step,
  // writes into it.
  if (!store::Open() || !store::CheckQuickly() || !device::FirstStart()) {
    if (!ReportStoreFault()) Error("cannot open the device store " + device::StorePath().string());
    return false;
  }
  return true;
}

bool ReportStoreFault() {
  static bool reported = false;
  auto fault = store::FirstFault();
  if (!fault) return false;
  if (!std::exchange(reported, true))
    Error("device " + device::StorePath().parent_path().string() + ": " + fault->what + ": " + fault->reason);
  return true;
}

bool FlushOutput() {
  static bool reported = false;
  errno = 0;
  if (std::cout.flush()) return true;
  if (!std::exchange(reported, true))
    Error(std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
  return false;
}

void PrintJson(const nlohmann::json& document) { std::cout << document.dump(2) << '\n'; }

}  // namespace pocket::cli
