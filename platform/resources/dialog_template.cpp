/*
 * Reads a dialog template of either form with a ByteReader walking from its start. It reads the
 * header, the menu, the class and the caption, then the font block when DS_SETFONT is set, then
 * each item from the next DWORD boundary.
 */
#include "resources/dialog_template.h"

namespace pocket::resources {
namespace {

constexpr DWORD kSetFont = 0x40;  // DS_SETFONT
constexpr WORD kExtendedSignature = 0xFFFF;

void ReadFont(ByteReader& in, DialogTemplate& dialog) {
  dialog.has_font = true;
  dialog.point_size = in.Word();
  if (dialog.extended) {
    dialog.weight = in.Word();
    dialog.italic = in.Byte() != 0;
    dialog.charset = in.Byte();
  }
  dialog.face = in.String();
}

DialogItemTemplate ReadItem(ByteReader& in, bool extended) {
  DialogItemTemplate item;
  if (extended) {
    item.help_id = in.Dword();
    item.ex_style = in.Dword();
    item.style = in.Dword();
  } else {
    item.style = in.Dword();
    item.ex_style = in.Dword();
  }
  item.x = in.Short();
  item.y = in.Short();
  item.cx = in.Short();
  item.cy = in.Short();
  // Extended items carry a dword id, classic ones a word.
  item.id = extended ? in.Dword() : in.Word();
  item.window_class = in.Name();
  item.text = in.Name();
  // A count of bytes, then the creation data the control gets at WM_CREATE.
  WORD extra = in.Word();
  item.creation_data.assign(in.position(), in.position() + extra);
  in.Skip(extra);
  return item;
}

}  // namespace

DialogTemplate ParseDialogTemplate(const void* data) {
  ByteReader in(data);
  DialogTemplate dialog;
  WORD version = in.Word();
  // The extended form starts with version 1 and 0xFFFF; any other start means the classic form,
  // whose first dword is the style, so the reader restarts at the beginning.
  dialog.extended = version == 1 && in.Word() == kExtendedSignature;
  if (dialog.extended) {
    dialog.help_id = in.Dword();
    dialog.ex_style = in.Dword();
    dialog.style = in.Dword();
  } else {
    in = ByteReader(data);
    dialog.style = in.Dword();
    dialog.ex_style = in.Dword();
  }
  WORD count = in.Word();
  dialog.x = in.Short();
  dialog.y = in.Short();
  dialog.cx = in.Short();
  dialog.cy = in.Short();
  dialog.menu = in.Name();
  dialog.window_class = in.Name();
  dialog.caption = in.String();
  if (dialog.style & kSetFont) ReadFont(in, dialog);
  for (WORD i = 0; i < count; ++i) {
    // The alignment is counted from the template's start, which matches the platform's only when
    // the template itself is DWORD-aligned.
    in.AlignDword();
    dialog.items.push_back(ReadItem(in, dialog.extended));
  }
  return dialog;
}

}  // namespace pocket::resources
