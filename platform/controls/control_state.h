// Per-window state of a control class, kept beside the window system: created
// on the first message a window gets, dropped with its last one.
#pragma once
#include <windows.h>

#include <memory>
#include <unordered_map>

namespace pocket::controls {

template <class State>
class StateTable {
 public:
  State& Of(HWND window) {
    auto& slot = states_[window];
    if (!slot) slot = std::make_unique<State>();
    return *slot;
  }
  void Drop(HWND window) { states_.erase(window); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

}  // namespace pocket::controls
