// pocket password set | clear
// The password is read from standard input (its first line, at most what
// the device's prompt takes), or asked for twice without echo at a terminal; never taken from the command line, so it
// stays out of shell histories and process listings.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "kernel/password.h"
#include "kernel/text.h"
#include "output.h"

namespace pocket::cli {
namespace {

// What standard input may hold for one password line: every character
// in four UTF-8 bytes, the line end, and one byte to tell a longer line.
constexpr size_t kLineLimitBytes = password::kMaxCharacters * 4 + 3;

// Why a password line cannot be used; empty when it can.
std::string Refusal(const std::optional<std::string>& line) {
  if (!line) return "no password on standard input (its first line is the password)";
  if (line->empty()) return "the password is empty";
  if (line->size() >= kLineLimitBytes || text::FromUtf8(*line).size() > password::kMaxCharacters)
    return "the password is longer than " + std::to_string(password::kMaxCharacters) + " characters";
  return {};
}

// One line from standard input, read a byte at a time so that nothing past
// the line and nothing past the bound is consumed; at a terminal, asked for
// with echo off. nullopt when input ends before any byte.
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
  bool ended = false;
  char byte = 0;
  while (line.size() < kLineLimitBytes) {
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (byte == '\n') {
      ended = true;
      break;
    }
    line += byte;
  }
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << '\n';
  }
  if (line.empty() && !ended) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The new password, or nullopt having said why not.
std::optional<std::string> AskNewPassword() {
  std::optional<std::string> password = ReadLine("New device password: ");
  if (std::string why = Refusal(password); !why.empty()) {
    Error(why);
    return std::nullopt;
  }
  if (!isatty(STDIN_FILENO)) return password;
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
    if (!text) return SetExit(kUsage);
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
