// The control kit's window procedure: one way to write a control that paints
// itself. A control is a state struct, a paint function and an answer
// function; the kit keeps the state beside the window, paints between
// BeginPaint and EndPaint with the control's font selected, keeps the font
// (WM_SETFONT/WM_GETFONT) and redraws when the text or enabled state changes.
#pragma once
#include <commctrl.h>
#include <windows.h>

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace pocket::kit {

// A control's own state beside its window. Created on the first message the
// window receives and dropped when the window is finally destroyed, so a
// control never borrows the window's user data, which belongs to programs.
template <typename State>
class StateTable {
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

// The font a control draws with: the one WM_SETFONT gave, else the stock font.
HFONT FontOf(HWND control);
// Keeps WM_SETFONT's font as the window's own.
void KeepFont(HWND control, HFONT font);

// BeginPaint with the control's font selected; EndPaint when it goes.
class PaintScope {
 public:
  explicit PaintScope(HWND control);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC dc() const { return dc_; }
  const RECT& client() const { return client_; }

 private:
  HWND control_;
  PAINTSTRUCT paint_{};
  HDC dc_;
  RECT client_{};
  HGDIOBJ old_font_;
};

// Registers a system class from a static initialiser of the control's file.
bool RegisterControl(LPCWSTR name, WNDPROC proc, UINT class_style = 0);

// The window procedure of a control kept in `states`:
//   Paint(HWND, State&, HDC, const RECT& client) paints the whole client area
//     (nothing is erased first);
//   Answer(HWND, State&, UINT, WPARAM, LPARAM) answers every other message;
//   FontChanged(HWND, State&), when given, runs after a new font is kept, for
//     a control that measures its contents.
// A State with an `int version` member is a common control: the kit answers
// CCM_SETVERSION (the previous version) and CCM_GETVERSION with it.
// The state is dropped once the window had its last message (WM_NCDESTROY).
template <auto& states, auto Paint, auto Answer, auto FontChanged = nullptr>
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& state = states.Of(window);
  switch (message) {
    case WM_PAINT: {
      const PaintScope paint(window);
      Paint(window, state, paint.dc(), paint.client());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      KeepFont(window, reinterpret_cast<HFONT>(wParam));
      if constexpr (!std::is_null_pointer_v<decltype(FontChanged)>) FontChanged(window, state);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return DefWindowProcW(window, message, wParam, lParam);
    case CCM_SETVERSION:
      if constexpr (requires { state.version; }) return std::exchange(state.version, static_cast<int>(wParam));
      break;
    case CCM_GETVERSION:
      if constexpr (requires { state.version; }) return state.version;
      break;
  }
  const LRESULT result = Answer(window, state, message, wParam, lParam);
  if (message == WM_SETTEXT || message == WM_ENABLE) InvalidateRect(window, nullptr, FALSE);
  if (message == WM_NCDESTROY) states.Drop(window);
  return result;
}

}  // namespace pocket::kit
