// Keyboard focus, the active window, mouse capture and the key state. The
// foreground window is this process's active window until the device-wide
// one exists.
#include "user/focus.h"

#include <array>

#include "user/window.h"
#include "user/remote.h"

namespace pocket::user {
namespace {

// A single per-process state for focus, activation, capture and both key tables; every function
// here reads or writes this one object.
struct State {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  std::array<bool, 256> keys{};        // as of the last message retrieved
  std::array<bool, 256> async_keys{};  // as injected
};

State& TheState() {
  static State state;
  return state;
}

// Follows parent links upward and answers true when root is the window itself or one of its
// ancestors; an unknown window gives false.
bool Within(HWND window, HWND root) {
  for (const Window* w = FromHandle(window); w; w = w->parent ? FromHandle(w->parent) : nullptr)
    if (w->handle == root) return true;
  return false;
}

bool Activatable(HWND h) {
  const Window* w = FromHandle(h);
  // The task bar is never activated (WS_EX_NOACTIVATE): tapping it leaves
  // the foreground where it is.
  return w && !w->child() && w->visible() && w->enabled() && !w->destroying && !(w->ex_style & WS_EX_NOACTIVATE);
}

}  // namespace

// Focus and capture are cleared only when they match the window; the answer tells the caller
// whether activation has to pass elsewhere through ActivateAfter.
bool ForgetWindow(HWND window) {
  State& s = TheState();
  if (s.focus == window) s.focus = nullptr;
  if (s.capture == window) s.capture = nullptr;
  if (s.active != window) return false;
  s.active = nullptr;
  return true;
}

void ActivateAfter(HWND owner) {
  // When something already took the activation meanwhile, that window keeps it.
  if (TheState().active) return;
  if (Activatable(owner)) {
    SetActiveWindow(owner);
    return;
  }
  // The fallback is the first activatable window in TopLevels() order.
  for (HWND top : TopLevels())
    if (Activatable(top)) {
      SetActiveWindow(top);
      return;
    }
}

void TrackKeyState(const MSG& message) {
  auto& keys = TheState().keys;
  // The virtual key is masked to 0..255 so any wParam stays inside the table.
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) keys[message.wParam & 0xFF] = true;
  if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) keys[message.wParam & 0xFF] = false;
  if (message.message == WM_LBUTTONDOWN) keys[VK_LBUTTON] = true;
  if (message.message == WM_LBUTTONUP) keys[VK_LBUTTON] = false;
}

void SetAsyncKey(UINT virtualKey, bool down) { TheState().async_keys[virtualKey & 0xFF] = down; }

}  // namespace pocket::user

using namespace pocket::user;

extern "C" HWND GetFocus(void) { return TheState().focus; }

// The top-level window is activated before the focus moves, so WM_ACTIVATE handlers run first;
// they may destroy the window, hence the second lookup.
extern "C" HWND SetFocus(HWND window) {
  State& s = TheState();
  const HWND old = s.focus;
  if (window) {
    if (!FromHandle(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    const HWND top = TopLevelOf(window);
    if (s.active != top && Activatable(top)) SetActiveWindow(top);
    if (!FromHandle(window)) return nullptr;
  }
  // Setting the focus it already has sends no messages.
  if (s.focus == window) return old;
  const HWND losing = s.focus;
  // The state changes before WM_KILLFOCUS, so that handler sees the new focus; if it moves the
  // focus again, the check below suppresses WM_SETFOCUS.
  s.focus = window;
  if (losing && FromHandle(losing)) SendMessageW(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && s.focus == window && FromHandle(window))
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return old;
}

extern "C" HWND GetActiveWindow(void) { return TheState().active; }

// A window that cannot be activated is refused with null and nothing changes; null deactivates.
// The old window is told first, then the new one, which is rechecked because the old one's handler
// may activate another.
extern "C" HWND SetActiveWindow(HWND window) {
  State& s = TheState();
  const HWND old = s.active;
  if (window == old) return old;
  if (window && !Activatable(window)) return nullptr;
  s.active = window;
  if (window) remote::Activated(window);
  if (old && FromHandle(old))
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
  if (window && s.active == window && FromHandle(window))
    SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  // The focus stays inside the active window.
  if (s.focus && !Within(s.focus, s.active)) SetFocus(nullptr);
  return old;
}

// The device's foreground window, whichever process it belongs to.
extern "C" HWND GetForegroundWindow(void) {
  // The device's foreground takes precedence; the local active window answers only when the remote
  // side reports none.
  if (HWND device = remote::Foreground()) return device;
  return TheState().active;
}

extern "C" BOOL SetForegroundWindow(HWND window) {
  // Foreign windows go to the remote side before bit 0 is read, so the flag is only honoured for
  // this process's windows.
  if (remote::IsForeign(window)) return remote::SetForeground(window);
  // Bit 0 set: bring the windows it owns along.
  const bool withOwned = (reinterpret_cast<ULONG_PTR>(window) & 1) != 0;
  // For example 0x1235 asks for owned windows and addresses handle 0x1234.
  window = reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) & ~ULONG_PTR{1});
  const HWND top = TopLevelOf(window);
  if (!top) return FALSE;
  // Raised without activation; activation is done once, at the end.
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  HWND activate = top;
  if (withOwned) {
    std::vector<HWND> owned;
    for (HWND h : TopLevels())
      if (FromHandle(h)->owner == top && FromHandle(h)->visible()) owned.push_back(h);
    // Raising in reverse order leaves the first owned window in TopLevels order on top, and
    // activate ends up as the earliest activatable one in that order.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
      SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (Activatable(*it)) activate = *it;
    }
  }
  // Already active here while another process's window was in front: the
  // device's foreground still comes back to it.
  if (SetActiveWindow(activate) == activate) remote::Activated(activate);
  return TRUE;
}

extern "C" HWND GetCapture(void) { return TheState().capture; }

// An unknown handle releases the capture; the previous holder gets WM_CAPTURECHANGED with the new
// holder in lParam.
extern "C" HWND SetCapture(HWND window) {
  State& s = TheState();
  const HWND old = s.capture;
  s.capture = FromHandle(window) ? window : nullptr;
  if (old && old != s.capture && FromHandle(old))
    SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(s.capture));
  return old;
}

// Always succeeds, even when nothing had the capture.
extern "C" BOOL ReleaseCapture(void) {
  State& s = TheState();
  const HWND old = s.capture;
  s.capture = nullptr;
  if (old && FromHandle(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

extern "C" SHORT GetKeyState(int virtualKey) {
  // Only the down bit is ever reported; the low toggle bit is always 0.
  return TheState().keys[virtualKey & 0xFF] ? static_cast<SHORT>(0x8000) : 0;
}

extern "C" SHORT GetAsyncKeyState(int virtualKey) {
  return TheState().async_keys[virtualKey & 0xFF] ? static_cast<SHORT>(0x8000) : 0;
}
