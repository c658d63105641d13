// LoadMenuW: a menu resource, in the classic form (MENU) or the extended one
// (MENUEX), becomes a tree of menu objects.
#include <windows.h>

#include "resources/menu.h"
#include "resources/res_image.h"

using namespace pocket::resources;

namespace {

constexpr WORD kEndOfLevel = 0x80;  // the last item of a level
constexpr WORD kExtendedVersion = 1;
constexpr WORD kExtendedPopup = 0x01;

void AddItem(HMENU menu, UINT flags, UINT id, const std::wstring& text, HMENU submenu) {
  // The compiler writes a separator as an empty item without an identifier.
  if (!(flags & MF_POPUP) && id == 0 && text.empty()) flags |= MF_SEPARATOR;
  MenuFromHandle(menu)->items.push_back({flags & MF_POPUP ? 0 : id, flags, text, submenu});
}

// Items of one level: flags (MF_*), an identifier unless a pop-up, the text.
void ReadClassicLevel(ByteReader& in, size_t end, HMENU menu) {
  while (in.offset() < end) {
    WORD flags = in.Word();
    UINT id = flags & MF_POPUP ? 0 : in.Word();
    std::wstring text = in.String();
    HMENU submenu = nullptr;
    if (flags & MF_POPUP) {
      submenu = NewMenu(true);
      ReadClassicLevel(in, end, submenu);
    }
    AddItem(menu, flags & ~kEndOfLevel, id, text, submenu);
    if (flags & kEndOfLevel) return;
  }
}

// Items of one level: type (MFT_*), state (MFS_*), identifier, resource flags,
// the text, DWORD-aligned; a pop-up adds a help id and its own level.
void ReadExtendedLevel(ByteReader& in, size_t end, HMENU menu) {
  while (in.offset() < end) {
    in.AlignDword();
    DWORD type = in.Dword();
    DWORD state = in.Dword();
    UINT id = in.Dword();
    WORD resource_flags = in.Word();
    std::wstring text = in.String();
    HMENU submenu = nullptr;
    UINT flags = (type | state) & ~static_cast<DWORD>(MF_POPUP);
    if (resource_flags & kExtendedPopup) {
      in.AlignDword();
      in.Dword();  // help id
      submenu = NewMenu(true);
      ReadExtendedLevel(in, end, submenu);
      flags |= MF_POPUP;
    }
    AddItem(menu, flags, id, text, submenu);
    if (resource_flags & kEndOfLevel) return;
  }
}

}  // namespace

extern "C" HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  std::span<const uint8_t> data = Data(instance, RT_MENU, name);
  if (data.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  ByteReader in(data.data());
  WORD version = in.Word();
  WORD header = in.Word();  // bytes between the header and the first item
  in.Skip(header);
  HMENU menu = NewMenu(false);
  if (version == kExtendedVersion)
    ReadExtendedLevel(in, data.size(), menu);
  else
    ReadClassicLevel(in, data.size(), menu);
  return menu;
}
