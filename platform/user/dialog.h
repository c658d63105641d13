// The dialog manager: dialogs made from templates, their default procedure
// and the end of modal ones.
#pragma once
#include <windows.h>

namespace pocket::user {

// The class of dialogs whose template names none: DefDlgProcW, white.
constexpr const wchar_t* kDialogClass = L"#32770";

// Creates the dialog and its controls from an in-memory template, sends
// WM_INITDIALOG and shows it when the template says WS_VISIBLE. A control
// whose text is an ordinal (an icon id) gets the text {0xFFFF, id, 0}.
HWND CreateDialogFromTemplate(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                              LPARAM param);
// The template of the module's dialog resource of that name; null when it has none.
const void* FindDialogTemplate(HINSTANCE instance, LPCWSTR templateName);

// EndDialog's record for a dialog; kept until the dialog is destroyed.
struct DialogEnd {
  bool ended = false;
  INT_PTR result = 0;
  HWND disabled_owner = nullptr;  // enabled again when the dialog ends
};
DialogEnd& EndOf(HWND dialog);
// Drops the end record and deletes the font made from the template.
void ForgetDialog(HWND dialog);
void ForgetDialogFont(HWND dialog);

// Pixels of dialog units for the given base units.
RECT DialogUnitsToPixels(const RECT& units, POINT baseUnits);
// The base units of a font: the average width of the letters (the documented
// alphabet method) and the character height.
POINT BaseUnitsOf(HFONT font);

}  // namespace pocket::user
