// Menu objects behind HMENU, for the menu calls and for the controls that
// show menus (the pop-up menu and the menu bar read items directly).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace pocket::resources {

struct MenuItem {
  UINT id = 0;        // command identifier; 0 for a pop-up or a separator
  UINT flags = 0;     // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK...
  std::wstring text;
  HMENU submenu = nullptr;  // with MF_POPUP
};

struct Menu {
  bool popup = false;  // made by CreatePopupMenu (or a pop-up of a loaded menu)
  std::vector<MenuItem> items;
};

// The menu of a handle; null when it is not a live menu.
Menu* MenuFromHandle(HMENU menu);
HMENU NewMenu(bool popup);

// The item named by position (MF_BYPOSITION) or command (MF_BYCOMMAND,
// searched through the pop-ups too); `owner` receives the menu holding it.
MenuItem* LocateItem(HMENU menu, UINT item, UINT flags, Menu** owner = nullptr);

}  // namespace pocket::resources
