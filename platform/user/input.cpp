/*
 * Turns stylus and key events into queued messages. Each entry point updates the async key table,
 * picks a target (the capture or the window under the point for the stylus, the focus or the
 * active window for keys) and appends an MSG through PostInput. Input therefore reaches windows in
 * order, through the normal message queue. A stylus press activates the touched top-level window
 * first, and the stylus flag keeps MK_LBUTTON set in moves between down and up.
 */
#include "user/input.h"

#include "user/focus.h"
#include "user/messages.h"
#include "user/window.h"

namespace pocket::user {
namespace {

bool g_stylusDown = false;

void PostStylus(UINT message, POINT screen) {
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(screen);
  if (!target) return;
  if (message == WM_LBUTTONDOWN) {
    const HWND top = TopLevelOf(target);
    if (GetActiveWindow() != top) SetActiveWindow(top);
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  // The flag is cleared before the up event, so WM_LBUTTONUP carries 0.
  const WPARAM keys = g_stylusDown ? MK_LBUTTON : 0;
  PostInput(MSG{target, message, keys, MAKELPARAM(client.x, client.y), GetTickCount(), screen});
}

void PostKey(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  POINT pt{};
  // Keys have no point of their own, so they reuse the position of the last retrieved message.
  const DWORD pos = GetMessagePos();
  pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  PostInput(MSG{target, message, wParam, lParam, GetTickCount(), pt});
}

}  // namespace

void StylusDown(POINT screen) {
  g_stylusDown = true;
  SetAsyncKey(VK_LBUTTON, true);
  PostStylus(WM_LBUTTONDOWN, screen);
}

void StylusMove(POINT screen) { PostStylus(WM_MOUSEMOVE, screen); }

void StylusUp(POINT screen) {
  g_stylusDown = false;
  SetAsyncKey(VK_LBUTTON, false);
  PostStylus(WM_LBUTTONUP, screen);
}

void KeyDown(UINT virtualKey) {
  SetAsyncKey(virtualKey, true);
  PostKey(WM_KEYDOWN, virtualKey, 1);
}

void KeyUp(UINT virtualKey) {
  SetAsyncKey(virtualKey, false);
  // Repeat count 1, with the previous-state and transition bits set as for a key release.
  PostKey(WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

void Char(wchar_t character) { PostKey(WM_CHAR, static_cast<WPARAM>(character), 1); }

void Close() {
  if (HWND target = GetActiveWindow()) PostMessageW(target, WM_CLOSE, 0, 0);
}

}  // namespace pocket::user
