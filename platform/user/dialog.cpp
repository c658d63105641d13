// Dialogs from templates: the window, its font and units, its controls, then
// WM_INITDIALOG.
#include "user/dialog.h"

#include <map>
#include <string>

#include "resources/dialog_template.h"
#include "user/window.h"

namespace pocket::user {
namespace {

using resources::DialogTemplate;
using resources::NameOrOrdinal;

// A static object whose constructor registers the dialog class during static initialisation,
// before any dialog can be made. Windows of the class run DefDlgProcW and are erased with the
// window colour, given in the COLOR_WINDOW + 1 form a class brush uses for a system colour.
const struct DialogClassRegistrar {
  DialogClassRegistrar() {
    WNDCLASSW dialogClass{};
    dialogClass.lpfnWndProc = DefDlgProcW;
    dialogClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    dialogClass.lpszClassName = kDialogClass;
    RegisterSystemClass(dialogClass);
  }
} g_dialogClass;

// The predefined control classes templates name by atom.
std::wstring ClassName(const NameOrOrdinal& name) {
  // Ordinal 0 means the template named the class as a string; an atom not listed yields an empty
  // class name.
  switch (name.ordinal) {
    case 0: return name.name;
    case resources::kButtonAtom: return L"Button";
    case resources::kEditAtom: return L"Edit";
    case resources::kStaticAtom: return L"Static";
    case resources::kListBoxAtom: return L"ListBox";
    case resources::kScrollBarAtom: return L"ScrollBar";
    case resources::kComboBoxAtom: return L"ComboBox";
    default: return {};
  }
}

std::wstring ItemText(const NameOrOrdinal& text) {
  // An ordinal is passed on as text in the template's own form: the marker 0xFFFF followed by the
  // ordinal.
  if (!text.ordinal) return text.name;
  return std::wstring{wchar_t{0xFFFF}, static_cast<wchar_t>(text.ordinal)};
}

// The fonts dialogs made from their templates, deleted with the dialog.
std::map<HWND, HFONT>& OwnedFonts() {
  // Keyed by dialog handle; ForgetDialogFont removes and deletes an entry.
  static std::map<HWND, HFONT> fonts;
  return fonts;
}

HFONT TemplateFont(const DialogTemplate& t) {
  // Without a font in the template the stock system font is used; it is never put in OwnedFonts,
  // so it is never deleted.
  if (!t.has_font) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  LOGFONTW font{};
  // Points at the device's 96 dots per inch, rounded as MulDiv rounds.
  font.lfHeight = -((t.point_size * 96 + 36) / 72);
  font.lfWeight = t.weight ? t.weight : FW_NORMAL;
  font.lfItalic = t.italic;
  font.lfCharSet = t.charset;
  // At most LF_FACESIZE − 1 characters are copied; the zeroed structure supplies the terminator.
  t.face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// Position and size are turned into a rectangle so both corners are scaled by the font's base
// units.
RECT Pixels(short x, short y, short cx, short cy, POINT base) {
  return DialogUnitsToPixels({x, y, x + cx, y + cy}, base);
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* data, HWND parent, DLGPROC proc, LPARAM param) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DialogTemplate t = resources::ParseDialogTemplate(data);
  HFONT font = TemplateFont(t);
  const POINT base = BaseUnitsOf(font);

  DWORD style = t.style;
  DWORD exStyle = t.ex_style;
  // A dialog embedded as a control drops its caption and system menu and becomes a control parent,
  // so tab moves can pass into its controls.
  if (style & DS_CONTROL) {
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  const bool child = (style & WS_CHILD) != 0;
  RECT rect = Pixels(t.x, t.y, t.cx, t.cy, base);
  // A framed dialog is made 2 pixels wider and taller than the template's size.
  if (style & (WS_BORDER | WS_DLGFRAME) || exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE)) {
    rect.right += 2;
    rect.bottom += 2;
  }
  // A pop-up dialog is placed from its owner's client area unless it asks for
  // the screen.
  if (!child && parent && !(style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    OffsetRect(&rect, origin.x, origin.y);
  }
  // A template that names no class gets the dialog class registered above.
  const std::wstring className = t.window_class.empty() ? kDialogClass : ClassName(t.window_class);
  // The dialog is created hidden whatever its style says, and is shown only at the end, once its
  // controls and focus are set.
  const HWND dialog = CreateWindowExW(exStyle, className.c_str(), t.caption.c_str(), style & ~WS_VISIBLE, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                      instance, nullptr);
  if (!dialog) {
    // Only a template-made font is deleted; no dialog exists to own it.
    if (t.has_font) DeleteObject(font);
    return nullptr;
  }
  Window* w = FromHandle(dialog);
  w->dialog = true;
  w->dialog_proc = proc;
  w->base_units = base;
  // Recording the font here lets WM_NCDESTROY delete it through ForgetDialogFont, even if the
  // dialog is destroyed during the steps below.
  if (t.has_font) OwnedFonts()[dialog] = font;
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (const auto& item : t.items) {
    const std::wstring itemClass = ClassName(item.window_class);
    const std::wstring text = ItemText(item.text);
    const RECT at = Pixels(item.x, item.y, item.cx, item.cy, base);
    // Creation data points into the parsed template; const_cast is needed because CreateWindowExW
    // takes a non-const pointer.
    void* creationData = item.creation_data.empty() ? nullptr : const_cast<uint8_t*>(item.creation_data.data());
    // Each control is forced to be a child, with WS_EX_NOPARENTNOTIFY added, and takes its id from
    // the template.
    HWND control = CreateWindowExW(item.ex_style | WS_EX_NOPARENTNOTIFY, itemClass.c_str(), text.c_str(),
                                   item.style | WS_CHILD, at.left, at.top, at.right - at.left, at.bottom - at.top,
                                   dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                                   creationData);
    // Creating a control can destroy the dialog, so the loop stops and reports failure.
    if (!IsWindow(dialog)) return nullptr;
    if (!control) {
      // With DS_NOFAILCREATE a control that fails is skipped; otherwise the whole dialog is
      // destroyed.
      if (style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  // WM_INITDIALOG comes once the controls exist; answering TRUE gives the
  // focus to the first tab stop (not for a hidden child dialog).
  const HWND firstTabStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // wParam names the control that is to get the focus; the answer decides whether it gets it.
  const LRESULT focusDefault =
      SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), param);
  if (!IsWindow(dialog)) return nullptr;
  // The template's own style is tested, since style has been changed above. The first tab stop is
  // looked up again because WM_INITDIALOG may have changed the controls.
  if (focusDefault && (!(t.style & DS_CONTROL) || (t.style & WS_VISIBLE))) {
    if (HWND focus = GetNextDlgTabItem(dialog, nullptr, FALSE)) SendMessageW(dialog, WM_NEXTDLGCTL,
                                                                            reinterpret_cast<WPARAM>(focus), TRUE);
  }
  // A dialog that EndOf reports as ended during WM_INITDIALOG is not shown.
  if ((t.style & WS_VISIBLE) && !EndOf(dialog).ended) ShowWindow(dialog, SW_SHOWNORMAL);
  // Showing can destroy the dialog, so it is checked one last time.
  return IsWindow(dialog) ? dialog : nullptr;
}

const void* FindDialogTemplate(HINSTANCE instance, LPCWSTR templateName) {
  // Null when the instance has no such dialog resource; otherwise a pointer to the template's
  // bytes.
  HRSRC resource = FindResourceW(instance, templateName, RT_DIALOG);
  return resource ? LockResource(LoadResource(instance, resource)) : nullptr;
}

void ForgetDialogFont(HWND dialog) {
  // Dialogs using the stock font have no entry, so nothing is deleted for them.
  auto found = OwnedFonts().find(dialog);
  if (found == OwnedFonts().end()) return;
  DeleteObject(found->second);
  OwnedFonts().erase(found);
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                           DLGPROC proc, LPARAM param) {
  return CreateDialogFromTemplate(instance, dialogTemplate, parent, proc, param);
}

extern "C" HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param) {
  const void* dialogTemplate = FindDialogTemplate(instance, templateName);
  // A missing template returns null without setting a last error here.
  if (!dialogTemplate) return nullptr;
  return CreateDialogFromTemplate(instance, dialogTemplate, parent, proc, param);
}
