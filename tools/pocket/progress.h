// A progress line for long work (imports, backups, waits), drawn on standard
// error at a terminal only, so that pipes and logs get no bar characters:
//   importing [##########.........]  1,234/5,000
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace pocket::cli {

class Progress {
 public:
  // `total` 0: the work's size is not known, and a count alone is shown.
  Progress(std::string what, int64_t total);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Update(int64_t done);
  // Clears the line, so that what is printed next starts clean; the next
  // Update draws it again.
  void Clear();
  // Clears the line being drawn, if any: messages call it before they print.
  static void ClearActive();
  void SetTotal(int64_t total) { total_ = total; }

  // The line for `done` of `total` in `width` columns, as drawn.
  static std::string Line(const std::string& what, int64_t done, int64_t total, int width);

 private:
  std::string what_;
  int64_t total_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point nextDraw_{};
};

}  // namespace pocket::cli
