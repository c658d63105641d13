/*
 * Writes the command line's messages and opens the chosen device. Error clears any progress line
 * before writing its one line. RequireDevice checks the folder first; OpenDevice then opens the
 * root, the store and the first start, in that order. ReportStoreFault and FlushOutput each print
 * at most once per run, because a command and then main may both call them.
 */
#include "output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "kernel/device.h"
#include "progress.h"
#include "setup/first_start.h"
#include "store/fault.h"
#include "store/store.h"

namespace pocket::cli {

void Error(std::string_view message) {
  Progress::ClearActive();
  std::cerr << "pocket: " << message << '\n';
}

namespace {

// A folder as the user types it back into a shell.
std::string ShellWord(const std::string& text) {
  // Text made only of these characters is returned as typed. Anything else, the empty string
  // included, is single-quoted with each quote written as '\'', so my dev becomes 'my dev'.
  if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@") ==
                           std::string::npos)
    return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

bool DeviceExists() {
  if (device::IsDefault() || device::Holds(device::Folder())) return true;
  const std::string folder = device::Folder().string();
  Error("no device in " + folder + " (make one with: pocket --device " + ShellWord(folder) + " init)");
  return false;
}

bool RequireDevice() { return DeviceExists() && OpenDevice(); }

bool OpenDevice() {
  if (!device::Root()) {
    Error(device::LastError());
    return false;
  }
  // A damaged store is found before the command, or a first-start step,
  // writes into it.
  if (!store::Open() || !store::CheckQuickly() || !device::FirstStart()) {
    // A fault the store recorded is named in place of this generic message, which is printed only
    // when there is none.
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
