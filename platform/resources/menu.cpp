// Menus built and changed by the program: CreateMenu, AppendMenuW,
// EnableMenuItem... Handles are the addresses of live Menu objects.
#include "resources/menu.h"

#include <map>
#include <memory>

namespace pocket::resources {
namespace {

// Not used by any call in this file; the masks that are used are kEnableBits and MF_CHECKED.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// EnableMenuItem's mask: MF_ENABLED is zero, so enabling clears both bits while leaving MF_CHECKED
// alone.
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

// Owns every live menu, keyed by its handle, which is the Menu object's own address; erasing an
// entry frees the object and the handle stops resolving.
std::map<HMENU, std::unique_ptr<Menu>>& Menus() {
  static std::map<HMENU, std::unique_ptr<Menu>> menus;
  return menus;
}

// Depth-first in item order: a match inside an earlier pop-up wins over a later item of the same
// level. Pop-up items never match themselves, separators are skipped, and pop-ups whose handle is
// no longer live are passed over.
MenuItem* Search(Menu& menu, UINT command, Menu** owner) {
  for (MenuItem& item : menu.items) {
    if (item.flags & MF_POPUP) {
      if (Menu* sub = MenuFromHandle(item.submenu))
        if (MenuItem* found = Search(*sub, command, owner)) return found;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == command) {
      if (owner) *owner = &menu;
      return &item;
    }
  }
  return nullptr;
}

// The item AppendMenuW/InsertMenuW describe; false when the pop-up is no menu.
bool MakeItem(UINT flags, UINT_PTR id, LPCWSTR text, MenuItem& item) {
  // MF_BYPOSITION only says how the position argument is read, so it is not stored with the item.
  item.flags = flags & ~(MF_BYPOSITION);
  if (flags & MF_POPUP) {
    // For a pop-up, the id argument carries the submenu's handle; it must be a live menu, which is
    // then marked as a pop-up.
    item.submenu = reinterpret_cast<HMENU>(id);
    if (!MenuFromHandle(item.submenu)) return false;
    MenuFromHandle(item.submenu)->popup = true;
  } else {
    item.id = static_cast<UINT>(id);
  }
  // Separators keep empty text, and a null text leaves it empty.
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  return true;
}

// Applies new state bits of `mask` to an item; returns the previous ones.
DWORD ChangeState(HMENU menu, UINT position, UINT flags, UINT mask) {
  // The MF_BYPOSITION bit of `flags` picks how `position` is read, but only bits of `mask` reach
  // the item. Example: an item with MF_CHECKED|MF_GRAYED, EnableMenuItem with MF_ENABLED gives
  // previous MF_GRAYED and leaves MF_CHECKED. A missing item gives 0xFFFFFFFF.
  MenuItem* item = LocateItem(menu, position, flags);
  if (!item) return static_cast<DWORD>(-1);
  DWORD previous = item->flags & mask;
  item->flags = (item->flags & ~mask) | (flags & mask);
  return previous;
}

}  // namespace

Menu* MenuFromHandle(HMENU menu) {
  auto it = Menus().find(menu);
  return it == Menus().end() ? nullptr : it->second.get();
}

// The object lives on the heap, so its address stays valid as the handle while the map holds it.
HMENU NewMenu(bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  HMENU handle = reinterpret_cast<HMENU>(menu.get());
  Menus().emplace(handle, std::move(menu));
  return handle;
}

MenuItem* LocateItem(HMENU handle, UINT item, UINT flags, Menu** owner) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu) return nullptr;
  // By position, only the menu's own level is counted; by command, its pop-ups are searched as
  // well.
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return nullptr;
    if (owner) *owner = menu;
    return &menu->items[item];
  }
  return Search(*menu, item, owner);
}

}  // namespace pocket::resources

using namespace pocket::resources;

extern "C" HMENU CreateMenu(void) { return NewMenu(false); }
extern "C" HMENU CreatePopupMenu(void) { return NewMenu(true); }

// Pop-ups go first, recursively, then the menu itself is removed from the registry.
extern "C" BOOL DestroyMenu(HMENU handle) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  // Destroying a menu destroys its pop-ups with it.
  for (const MenuItem& item : menu->items)
    if (item.flags & MF_POPUP) DestroyMenu(item.submenu);
  Menus().erase(handle);
  return TRUE;
}

extern "C" BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCWSTR text) {
  Menu* menu = MenuFromHandle(handle);
  MenuItem item;
  if (!menu || !MakeItem(flags, id, text, item)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  Menu* owner = menu;
  // AppendMenuW's position 0xFFFFFFFF is clamped to the item count, so the item is appended.
  size_t index = menu->items.size();  // by position, past the end appends
  if (flags & MF_BYPOSITION) {
    index = std::min<size_t>(position, index);
  } else {
    // By command, the new item goes just before the found item, in whichever menu holds it, which
    // may be a nested pop-up rather than `handle`.
    MenuItem* before = LocateItem(handle, position, flags, &owner);
    if (!before) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // The index is taken before inserting, because the insert may reallocate the vector and leave
    // `before` dangling.
    index = static_cast<size_t>(before - owner->items.data());
  }
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return TRUE;
}

extern "C" BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR id, LPCWSTR text) {
  return InsertMenuW(handle, static_cast<UINT>(-1), flags | MF_BYPOSITION, id, text);
}

extern "C" BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  // The previous enable bits, or -1 when the item is missing, come back as the BOOL.
  return static_cast<BOOL>(ChangeState(menu, item, enable, kEnableBits));
}

extern "C" DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) { return ChangeState(menu, item, check, MF_CHECKED); }

extern "C" UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
  const MenuItem* found = LocateItem(handle, item, flags);
  if (!found) return static_cast<UINT>(-1);
  // An item that is not a pop-up gives all its stored flags.
  if (!(found->flags & MF_POPUP)) return found->flags;
  // For a pop-up the high byte holds its item count.
  const Menu* sub = MenuFromHandle(found->submenu);
  UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
  // Example: a pop-up of 3 items with flags MF_POPUP|MF_GRAYED (0x11) gives 0x311.
  return (count << 8) | (found->flags & 0xFF);
}

extern "C" int GetMenuStringW(HMENU handle, UINT item, LPWSTR buffer, int bufferMax, UINT flags) {
  const MenuItem* found = LocateItem(handle, item, flags);
  if (!found) return 0;
  int length = static_cast<int>(found->text.size());
  // With no buffer, the full length is returned. Otherwise at most bufferMax-1 characters are
  // copied and terminated: "Open" into 3 gives "Op" and 2. A missing item also gives 0.
  if (!buffer || bufferMax <= 0) return length;
  int count = std::min(length, bufferMax - 1);
  std::wmemcpy(buffer, found->text.data(), count);
  buffer[count] = L'\0';
  return count;
}

extern "C" HMENU GetSubMenu(HMENU handle, int position) {
  // A negative position becomes a large unsigned one and finds no item.
  const MenuItem* found = LocateItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
  return found && (found->flags & MF_POPUP) ? found->submenu : nullptr;
}

extern "C" int GetMenuItemCount(HMENU handle) {
  const Menu* menu = MenuFromHandle(handle);
  if (!menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(menu->items.size());
}

extern "C" UINT GetMenuItemID(HMENU handle, int position) {
  const MenuItem* found = LocateItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
  // -1 for pop-ups and for positions past the end.
  return found && !(found->flags & MF_POPUP) ? found->id : static_cast<UINT>(-1);
}
