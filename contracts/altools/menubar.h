// The shell's menu bar for a window, made from a plain menu resource of the
// given module: each top-level item a button, a pop-up item a button that
// opens its menu. Its commands reach the owner as WM_COMMAND. The object owns
// the bar: destroying it removes the bar from the screen.
#pragma once
#include <windows.h>

class CMenuBar {
 public:
  // flags, bitmapId and bitmapImages go to the shell as they are (callers
  // pass 0, 0, 0: a text-only bar).
  CMenuBar(HWND owner, HINSTANCE resources, UINT menuId, DWORD flags, UINT bitmapId, int bitmapImages);
  ~CMenuBar();
  CMenuBar(const CMenuBar&) = delete;
  CMenuBar& operator=(const CMenuBar&) = delete;

  // None when the shell could not make the bar (no such menu in the module).
  HWND GetHwnd() const { return m_hwnd; }

 private:
  HWND m_hwnd = NULL;
};
