// TranslateAcceleratorW: a key message matching an entry of the table becomes
// WM_COMMAND (high word 1: from an accelerator) sent to the window given.
// Virtual-key entries match key-down messages with exactly the entry's
// Ctrl, Shift and Alt state; character entries match WM_CHAR, or WM_SYSCHAR
// when they ask for Alt.
#include <windows.h>

#include "resources/accelerators.h"

namespace {

bool Down(int key) { return GetKeyState(key) < 0; }

bool Matches(const ACCEL& entry, const MSG& message) {
  if (entry.key != message.wParam) return false;
  bool alt = entry.fVirt & FALT;
  if (!(entry.fVirt & FVIRTKEY)) {
    return (message.message == WM_CHAR && !alt) || (message.message == WM_SYSCHAR && alt);
  }
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  return ((entry.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) && ((entry.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) &&
         alt == Down(VK_MENU);
}

}  // namespace

extern "C" int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message) {
  const auto* entries = pocket::resources::AcceleratorsFromHandle(table);
  if (!window || !message || !entries) return 0;
  for (const ACCEL& entry : *entries) {
    if (!Matches(entry, *message)) continue;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
