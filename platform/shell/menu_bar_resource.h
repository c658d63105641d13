// What a menu bar shows, read from a program's resources: either the shell's
// menu-bar resource (RCDATA of 16-bit values naming a menu, then one entry of
// seven values per button) or a plain menu whose top-level items become the
// buttons.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace pocket::shell {

struct MenuBarButton {
  UINT command = 0;
  BYTE state = 0;  // TBSTATE_*
  BYTE style = 0;  // TBSTYLE_*
  std::wstring text;
  int menu_position = -1;  // the pop-up of a drop-down button, in `menu`
};

struct MenuBarContent {
  HMENU menu = nullptr;  // the caller owns it
  std::vector<MenuBarButton> buttons;
};

bool LoadMenuBarResource(HINSTANCE module, UINT id, MenuBarContent& content);
bool LoadMenuBarFromMenu(HINSTANCE module, UINT id, MenuBarContent& content);

}  // namespace pocket::shell
