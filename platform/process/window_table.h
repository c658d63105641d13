// The device's top-level windows as every process sees them: each process
// publishes its own (handle, class, title, owner, visibility) and reads the
// others'. Rows of a process that died are ignored and dropped, so a dead
// process leaves no window. The device-wide foreground window is kept here
// too.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pocket::process {

struct WindowRow {
  uint64_t handle = 0;
  std::wstring className;
  std::wstring title;
  uint64_t owner = 0;
  bool visible = false;
  bool operator==(const WindowRow&) const = default;
};

// Replaces this process's rows (written only when they changed).
void PublishWindows(const std::vector<WindowRow>& rows);
// A live top-level window of another process whose class and title match
// (names ignore case; an empty optional matches anything).
std::optional<WindowRow> FindWindowRow(const std::optional<std::wstring>& className,
                                       const std::optional<std::wstring>& title);
std::optional<WindowRow> WindowRowOf(uint64_t handle);
// Live top-level windows of every process, by handle.
std::vector<WindowRow> AllWindowRows();
// The process a window handle belongs to.
inline int64_t OwnerPid(uint64_t handle) { return static_cast<int64_t>(handle >> 32); }

// The device's foreground window, or 0 when it is gone.
uint64_t ForegroundWindow();
void SetForegroundWindowRow(uint64_t handle);

}  // namespace pocket::process
