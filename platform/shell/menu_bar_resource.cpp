/*
 * Fills a MenuBarContent from a module's resources in one of two ways: by reading an RCDATA block
 * of 16-bit values, or by turning each top-level item of a menu resource into a button. Both
 * append to content.buttons without clearing it first, and both store the loaded menu in
 * content.menu. A drop-down button's menu_position indexes its pop-up within that menu.
 */
#include "shell/menu_bar_resource.h"

#include <commctrl.h>

#include <cstring>

namespace pocket::shell {
namespace {

// One button of the resource: image, command, state, style, caption string,
// a value the bar does not use, and the pop-up's position in the menu.
constexpr size_t kValuesPerButton = 7;
constexpr WORD kNoMenuPosition = 0xFFFF;
// A menu names no command for its pop-ups; their buttons get their own, by
// position, far above the commands resources use.
constexpr UINT kFirstDropDownCommand = 0xE000;

// Id 0 names no string and gives empty text. Text longer than the 256-character buffer is cut by
// LoadStringW.
std::wstring LoadText(HINSTANCE module, UINT id) {
  if (id == 0) return {};
  WCHAR text[256] = {};
  LoadStringW(module, id, text, static_cast<int>(std::size(text)));
  return text;
}

}  // namespace

bool LoadMenuBarResource(HINSTANCE module, UINT id, MenuBarContent& content) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (!found) return false;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  // Counts whole 16-bit values, so an odd trailing byte is dropped.
  const size_t count = SizeofResource(module, found) / sizeof(WORD);
  if (!bytes || count < 2) return false;
  // Copying through memcpy reads each value without needing the resource bytes to be WORD-aligned.
  auto value = [bytes](size_t index) {
    WORD word;
    std::memcpy(&word, bytes + index * sizeof(WORD), sizeof(word));
    return word;
  };
  const WORD menu_id = value(0);
  const WORD buttons = value(1);
  // The whole layout is checked before content is touched. For example, 3 buttons need 2 + 3*7 =
  // 23 values, and a shorter resource fails with content unchanged.
  if (count < 2 + buttons * kValuesPerButton) return false;
  // A menu id of 0 means the bar has no menu.
  content.menu = menu_id ? LoadMenuW(module, MAKEINTRESOURCEW(menu_id)) : nullptr;
  for (WORD i = 0; i < buttons; ++i) {
    // Button 1 starts at value 9. Offsets 0 and 5 of each entry are never read.
    const size_t at = 2 + i * kValuesPerButton;
    MenuBarButton button;
    button.command = value(at + 1);
    button.state = static_cast<BYTE>(value(at + 2));
    button.style = static_cast<BYTE>(value(at + 3));
    button.text = LoadText(module, value(at + 4));
    const WORD position = value(at + 6);
    button.menu_position = position == kNoMenuPosition ? -1 : position;
    content.buttons.push_back(std::move(button));
  }
  return true;
}

// Returns false only when the menu fails to load. Grayed or disabled items become buttons with
// state 0, and all others become enabled buttons.
bool LoadMenuBarFromMenu(HINSTANCE module, UINT id, MenuBarContent& content) {
  content.menu = LoadMenuW(module, MAKEINTRESOURCEW(id));
  if (!content.menu) return false;
  const int count = GetMenuItemCount(content.menu);
  for (int i = 0; i < count; ++i) {
    MenuBarButton button;
    WCHAR text[256] = {};
    GetMenuStringW(content.menu, static_cast<UINT>(i), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    button.text = text;
    const UINT state = GetMenuState(content.menu, static_cast<UINT>(i), MF_BYPOSITION);
    button.state = (state & (MF_GRAYED | MF_DISABLED)) ? 0 : TBSTATE_ENABLED;
    button.style = TBSTYLE_AUTOSIZE;
    // An item with a pop-up becomes a drop-down. For example, item i=2 gets command 0xE002 and
    // menu_position 2.
    if (GetSubMenu(content.menu, i)) {
      button.style |= TBSTYLE_DROPDOWN;
      button.menu_position = i;
      button.command = kFirstDropDownCommand + static_cast<UINT>(i);
    } else {
      button.command = GetMenuItemID(content.menu, i);
    }
    content.buttons.push_back(std::move(button));
  }
  return true;
}

}  // namespace pocket::shell
