// A control's own state beside its window. Created on the first message the
// window receives and dropped when the window is finally destroyed, so a
// control never borrows the window's user data, which belongs to programs.
#pragma once
#include <windows.h>

#include <memory>
#include <unordered_map>

namespace pocket::commctrl {

template <typename State>
class WindowStates {
 public:
  State& Of(HWND window) {
    auto& state = states_[window];
    if (!state) state = std::make_unique<State>();
    return *state;
  }
  State* Find(HWND window) {
    auto found = states_.find(window);
    return found == states_.end() ? nullptr : found->second.get();
  }
  void Drop(HWND window) { states_.erase(window); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// The window procedure of a control that keeps its state in `states` and
// paints its whole client area itself: `Paint` answers WM_PAINT, nothing is
// erased first, and `Answer` handles every other message with the window's
// state, which is dropped once the window had its last message (WM_NCDESTROY).
template <auto& states, auto Paint, auto Answer>
LRESULT CALLBACK PaintedControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& state = states.Of(window);
  switch (message) {
    case WM_PAINT:
      Paint(window, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  const LRESULT result = Answer(window, state, message, wParam, lParam);
  if (message == WM_NCDESTROY) states.Drop(window);
  return result;
}

}  // namespace pocket::commctrl
