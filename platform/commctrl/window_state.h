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

}  // namespace pocket::commctrl
