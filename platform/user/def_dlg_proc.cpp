// The default procedure of dialogs: the dialog procedure answers first; what
// it leaves (answers FALSE) gets the dialog's default handling.
#include "user/dialog.h"
#include "user/window.h"

using namespace pocket::user;

namespace {

// The notification code of the IDCANCEL click that WM_CLOSE posts below.
constexpr WORD kClicked = 0;          // BN_CLICKED
constexpr UINT kEditSetSel = 0x00B1;  // EM_SETSEL

// Messages whose answer is the dialog procedure's return value itself; for
// every other message it is what the procedure put in DWL_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // The WM_CTLCOLOR messages are numbered in one unbroken run from the message-box one to the
  // static one, so this range also covers the edit, list box, button, dialog and scroll bar colour
  // messages.
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
         message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_INITDIALOG;
}

bool Inside(HWND dialog, HWND window) { return window && IsChild(dialog, window); }

// A control that reports DLGC_HASSETSEL, such as an edit box, gets its whole text selected (start
// 0, end -1) before it takes the focus.
void FocusControl(HWND control) {
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, kEditSetSel, 0, -1);
  SetFocus(control);
}

// The control saved when the dialog was last deactivated wins if it is still inside the dialog.
// Without one, focus already inside is left alone. Otherwise the first tab stop gets it, and with
// no tab stop the focus does not move.
void RestoreFocus(HWND dialog) {
  Window* w = FromHandle(dialog);
  HWND target = Inside(dialog, w->saved_focus) ? w->saved_focus : nullptr;
  if (!target && Inside(dialog, GetFocus())) return;
  if (!target) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target)
    FocusControl(target);
}

// An id set by DM_SETDEFID comes first; otherwise the first child that reports DLGC_DEFPUSHBUTTON.
// The id goes in the low word and DC_HASDEFID in the high word, so button 1 gives MAKELONG(1,
// DC_HASDEFID); 0 means no default.
LRESULT DefaultId(HWND dialog) {
  const Window* w = FromHandle(dialog);
  if (w->default_id) return MAKELONG(w->default_id, DC_HASDEFID);
  for (HWND child : w->children)
    if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
      return MAKELONG(GetDlgCtrlID(child), DC_HASDEFID);
  return 0;
}

LRESULT DefaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      // The background is the brush the dialog gives for WM_CTLCOLORDLG.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) return DefWindowProcW(dialog, message, wParam, lParam);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_CLOSE:
      // Closing becomes a posted click of IDCANCEL, so the dialog procedure handles it on its
      // cancel path; lParam carries the cancel button's handle, null when there is none.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, kClicked),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // The focus is remembered only when it lies inside the dialog, so reactivation or
        // WM_SETFOCUS can return to it.
        if (Inside(dialog, GetFocus())) FromHandle(dialog)->saved_focus = GetFocus();
      } else {
        RestoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS: RestoreFocus(dialog); return 0;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control itself; otherwise a nonzero wParam moves to
      // the previous tab stop from the focus and zero to the next.
      HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) FocusControl(target);
      return 0;
    }
    case DM_GETDEFID: return DefaultId(dialog);
    // Storing 0 leaves no id set, so DefaultId falls back to searching the buttons.
    case DM_SETDEFID: FromHandle(dialog)->default_id = static_cast<WORD>(wParam); return TRUE;
    case WM_NCDESTROY:
      // The dialog's records and the font its template made are dropped before the base handling
      // of the window's last message.
      ForgetDialog(dialog);
      ForgetDialogFont(dialog);
      return DefWindowProcW(dialog, message, wParam, lParam);
    default: return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

}  // namespace

extern "C" LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(dialog);
  if (!w) return 0;
  // Every window whose messages reach here is flagged as a dialog.
  w->dialog = true;
  if (DLGPROC proc = w->dialog_proc) {
    const INT_PTR answer = proc(dialog, message, wParam, lParam);
    if (answer) {
      // A nonzero answer means the procedure handled the message. For most messages the result is
      // what it stored in msg_result; the window is looked up again because the procedure may have
      // destroyed it, which gives 0.
      if (AnswersDirectly(message)) return answer;
      w = FromHandle(dialog);
      return w ? w->msg_result : 0;
    }
    // A procedure that destroyed the dialog and answered FALSE gets no default handling on the
    // dead handle.
    if (!IsWindow(dialog)) return 0;
  }
  return DefaultHandling(dialog, message, wParam, lParam);
}
