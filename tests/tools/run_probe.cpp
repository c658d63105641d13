// A program for `pocket run` tests: journals how it was started, sleeps when
// asked, and ends as its command line says ("exit N", "kill").
#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "kernel/journal.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string line = argc > 1 ? argv[1] : "";
  pocket::journal::Record("probe.start", {{"arguments", argc - 1},
                                          {"command_line", line},
                                          {"headless", Env("POCKET_HEADLESS")},
                                          {"virtual_time", Env("POCKET_VIRTUAL_TIME")},
                                          {"shots", Env("POCKET_SHOTS")}});
  if (line.starts_with("sleep ")) {
    Sleep(static_cast<DWORD>(std::stoul(line.substr(6))));
    pocket::journal::Record("probe.woke");
  }
  if (line == "kill") std::raise(SIGKILL);
  return line.starts_with("exit ") ? std::atoi(line.c_str() + 5) : 0;
}
