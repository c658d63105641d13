/*
 * Draws and clears one progress line on standard error. A Progress draws only when standard error
 * is a terminal whose TERM is not "dumb", and redraws at most every kRedrawEvery. The drawing one
 * is kept in g_active so that Error can clear it before printing.
 */
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace pocket::cli {
namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kDefaultWidth = 80;
constexpr int kMinBar = 10;

bool AtTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDERR_FILENO) && !(term && std::string_view(term) == "dumb");
}

int TerminalWidth() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : kDefaultWidth;
}

// 1234567 -> "1,234,567"
std::string Grouped(int64_t number) {
  std::string digits = std::to_string(number);
  // Commas go every three digits from the right, never straight after a minus sign: 1234567 gives
  // "1,234,567" and -123456 gives "-123,456".
  for (int at = static_cast<int>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3) digits.insert(at, ",");
  return digits;
}

Progress* g_active = nullptr;

}  // namespace

Progress::Progress(std::string what, int64_t total) : what_(std::move(what)), total_(total), shown_(AtTerminal()) {
  if (shown_) g_active = this;
}

Progress::~Progress() {
  Clear();
  if (g_active == this) g_active = nullptr;
}

void Progress::Clear() {
  if (!drawn_) return;
  std::cerr << "\r\033[K" << std::flush;
  drawn_ = false;
  // Resetting nextDraw_ lets the next Update redraw at once instead of waiting out the interval.
  nextDraw_ = {};
}

void Progress::ClearActive() {
  if (g_active) g_active->Clear();
}

void Progress::Update(int64_t done) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // The final count, with done equal to total, is drawn even inside the redraw interval.
  if (now < nextDraw_ && done != total_) return;
  nextDraw_ = now + kRedrawEvery;
  std::cerr << '\r' << Line(what_, done, total_, TerminalWidth() - 1) << "\033[K" << std::flush;
  drawn_ = true;
}

std::string Progress::Line(const std::string& what, int64_t done, int64_t total, int width) {
  if (total <= 0) return what + "  " + Grouped(done);
  const std::string count = "  " + Grouped(std::min(done, total)) + "/" + Grouped(total);
  // The 3 columns are " [" and "]". With width 79, "importing" and the count "  1,234/5,000" leave
  // a 54-column bar with 13 filled; a bar under kMinBar is dropped.
  const int bar = width - static_cast<int>(what.size() + count.size()) - 3;
  if (bar < kMinBar) return what + count;
  const int filled = static_cast<int>(static_cast<double>(bar) * static_cast<double>(std::min(done, total)) /
                                      static_cast<double>(total));
  return what + " [" + std::string(filled, '#') + std::string(bar - filled, '.') + "]" + count;
}

}  // namespace pocket::cli
