// Modal dialogs: their own message loop, with the owner disabled meanwhile.
#include <map>

#include "user/dialog.h"
#include "user/message_loop.h"
#include "user/window.h"

namespace pocket::user {
namespace {

// End records live in one process-wide map keyed by dialog handle. EndOf uses operator[], so
// asking about any handle creates a default record, and that record stays until ForgetDialog
// erases it.
std::map<HWND, DialogEnd>& Ends() {
  static std::map<HWND, DialogEnd> ends;
  return ends;
}

// Creates the dialog, disables its top-level owner and pumps messages until EndDialog marks it
// ended or the window is gone. It then enables the owner again, destroys the dialog and returns
// the recorded result: -1 when creation fails, 0 when the dialog was destroyed without ending.
INT_PTR RunDialogBox(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc, LPARAM param) {
  HWND ownerTop = owner;
  // A child owner is replaced by its top-level window, because disabling only the child would
  // leave the rest of that window usable.
  if (const Window* w = FromHandle(owner); w && w->child()) ownerTop = TopLevelOf(owner);
  const HWND dialog = CreateDialogFromTemplate(instance, dialogTemplate, ownerTop, proc, param);
  if (!dialog) return -1;
  DialogEnd& end = EndOf(dialog);
  // WM_INITDIALOG may already have called EndDialog during creation; the owner is then left
  // enabled, since nothing would enable it again.
  if (ownerTop && IsWindowEnabled(ownerTop) && !end.ended) {
    EnableWindow(ownerTop, FALSE);
    EndOf(dialog).disabled_owner = ownerTop;
  }
  // A dialog ended during creation is never shown, and one whose template already made it visible
  // is not shown twice.
  if (!EndOf(dialog).ended && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  RunModalLoop(dialog, [dialog] { return !IsWindow(dialog) || EndOf(dialog).ended; });
  if (!IsWindow(dialog)) return 0;
  // Copied before DestroyWindow, so the result and owner survive the record being dropped when the
  // dialog is destroyed.
  const DialogEnd result = EndOf(dialog);
  // The owner is enabled before the dialog goes, so the activation returns to it.
  if (result.disabled_owner && IsWindow(result.disabled_owner)) EnableWindow(result.disabled_owner, TRUE);
  DestroyWindow(dialog);
  return result.result;
}

}  // namespace

DialogEnd& EndOf(HWND dialog) { return Ends()[dialog]; }

void ForgetDialog(HWND dialog) { Ends().erase(dialog); }

}  // namespace pocket::user

using namespace pocket::user;

extern "C" BOOL EndDialog(HWND dialog, INT_PTR result) {
  const Window* w = FromHandle(dialog);
  if (!w || !w->dialog) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DialogEnd& end = EndOf(dialog);
  end.ended = true;
  end.result = result;
  // Clearing disabled_owner here keeps RunDialogBox from enabling the owner a second time when its
  // loop sees the end.
  if (end.disabled_owner && IsWindow(end.disabled_owner)) {
    EnableWindow(end.disabled_owner, TRUE);
    end.disabled_owner = nullptr;
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

extern "C" INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                           DLGPROC proc, LPARAM param) {
  return RunDialogBox(instance, dialogTemplate, owner, proc, param);
}

extern "C" INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                                   LPARAM param) {
  const void* dialogTemplate = FindDialogTemplate(instance, templateName);
  if (!dialogTemplate) return -1;
  return RunDialogBox(instance, dialogTemplate, owner, proc, param);
}
