// Dialog templates, in the classic form (DLGTEMPLATE) and the extended form
// (DLGTEMPLATEEX, which the resource compiler writes for DIALOGEX), read into
// one shape for the dialog manager.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/byte_reader.h"

namespace pocket::resources {

// Atoms of the predefined control classes, as templates name them.
constexpr WORD kButtonAtom = 0x80, kEditAtom = 0x81, kStaticAtom = 0x82, kListBoxAtom = 0x83,
               kScrollBarAtom = 0x84, kComboBoxAtom = 0x85;

struct DialogItemTemplate {
  DWORD help_id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;                   // a word in the classic form (0xFFFF for "no id")
  NameOrOrdinal window_class;     // an atom above, or a class name
  NameOrOrdinal text;             // a title, or an ordinal (an icon's resource id)
  std::vector<uint8_t> creation_data;
};

struct DialogTemplate {
  bool extended = false;
  DWORD help_id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal window_class;
  std::wstring caption;
  // Present when the style has DS_SETFONT.
  bool has_font = false;
  WORD point_size = 0;
  WORD weight = 0;  // the classic form has none: FW_DONTCARE
  bool italic = false;
  BYTE charset = 0;
  std::wstring face;
  std::vector<DialogItemTemplate> items;
};

// The template must be DWORD-aligned, as the platform requires of templates.
DialogTemplate ParseDialogTemplate(const void* data);

}  // namespace pocket::resources
