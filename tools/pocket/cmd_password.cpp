// pocket password set | clear
// The password is read from standard input (its first line), or asked for
// twice without echo at a terminal; never taken from the command line, so it
// stays out of shell histories and process listings.
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "kernel/password.h"
#include "kernel/text.h"
#include "output.h"

namespace pocket::cli {
namespace {

// One line from standard input; at a terminal, asked for with echo off.
std::optional<std::string> ReadLine(const char* prompt) {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::cerr << prompt << std::flush;
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~ECHO;
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << '\n';
  }
  if (!read) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> AskNewPassword() {
  std::optional<std::string> password = ReadLine("New device password: ");
  if (!password || !isatty(STDIN_FILENO)) return password;
  std::optional<std::string> again = ReadLine("Again: ");
  if (!again || *again != *password) {
    Error("the two passwords differ");
    return std::nullopt;
  }
  return password;
}

}  // namespace

void AddPasswordCommands(CLI::App& app) {
  auto* password = app.add_subcommand("password", "Set or clear the device password (kept as a salted hash only)");
  password->require_subcommand(1);

  auto* set = password->add_subcommand("set", "Set the device password, read from standard input or asked for");
  set->callback([] {
    std::optional<std::string> text = AskNewPassword();
    if (!text || text->empty()) {
      if (text) Error("the password is empty");
      return SetExit(kUsage);
    }
    if (!RequireDevice()) return SetExit(kFailed);
    if (!password::Set(text::FromUtf8(*text))) {
      Error("cannot store the password");
      return SetExit(kFailed);
    }
  });

  auto* clear = password->add_subcommand("clear", "Remove the device password");
  clear->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    if (!password::Clear()) {
      Error("cannot remove the password");
      return SetExit(kFailed);
    }
  });
}

}  // namespace pocket::cli
