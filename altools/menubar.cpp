/*
 * Creates a shell menu bar for an owner window from a menu resource, with SHCMBF_HMENU making the
 * id a menu id, and destroys the bar with the object.
 */
#include <altools/menubar.h>

#include <aygshell.h>

CMenuBar::CMenuBar(HWND owner, HINSTANCE resources, UINT menuId, DWORD flags, UINT bitmapId, int bitmapImages) {
  SHMENUBARINFO info = {};
  info.cbSize = sizeof(info);
  info.hwndParent = owner;
  info.dwFlags = flags | SHCMBF_HMENU;
  info.nToolBarId = menuId;
  info.hInstRes = resources;
  info.nBmpId = static_cast<int>(bitmapId);
  info.cBmpImages = bitmapImages;
  if (SHCreateMenuBar(&info)) m_hwnd = info.hwndMB;
}

CMenuBar::~CMenuBar() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}
