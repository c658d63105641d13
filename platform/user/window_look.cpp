/*
 * Keeps one WindowLook per top-level window in a static map that is built on first use. LookOf and
 * ChangeLook both climb from any window to its top-level window first, so a child shares its
 * frame's look.
 */
#include "user/window_look.h"

#include <unordered_map>

namespace pocket::user {
namespace {

std::unordered_map<HWND, WindowLook>& Looks() {
  static std::unordered_map<HWND, WindowLook> looks;
  return looks;
}

HWND TopLevelOf(HWND window) {
  HWND top = window;
  while (HWND parent = GetParent(top)) {
    // Climbing stops at the first window without WS_CHILD, so a popup whose GetParent is its owner
    // counts as its own top level.
    if (!(GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) break;
    top = parent;
  }
  return top;
}

// Destroyed windows are dropped so the table does not grow for ever.
void ForgetDestroyed() { std::erase_if(Looks(), [](const auto& entry) { return !IsWindow(entry.first); }); }

}  // namespace

WindowLook LookOf(HWND window) {
  const auto found = Looks().find(TopLevelOf(window));
  return found == Looks().end() ? WindowLook{} : found->second;
}

HWND ChangeLook(HWND window, const std::function<void(WindowLook&)>& change) {
  ForgetDestroyed();
  const HWND top = TopLevelOf(window);
  if (!IsWindow(top)) return nullptr;
  // operator[] default-constructs a missing entry, so a first change starts from WindowLook's
  // defaults.
  change(Looks()[top]);
  return top;
}

}  // namespace pocket::user
