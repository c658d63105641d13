// The control panel's library "cplmain.cpl": the device password prompt that
// programs call before dropping a protection. A wrong password is answered
// with the platform's message and may be tried again; the typed text is
// wiped from the field and from memory as soon as it has been checked.
#include <windows.h>
#include <aygshell.h>
#include <windbase.h>

#include <cplmain.h>

#include "cplmain_ids.h"

#define PASSWORD_CAPACITY 64

static HINSTANCE Library() { return GetModuleHandleW(CPLMAIN_LIBRARY); }

// Volatile stores, which the compiler keeps although nothing reads them again.
static void Wipe(WCHAR* text, size_t count) {
  volatile WCHAR* character = text;
  while (count--) *character++ = 0;
}

static void OnOk(HWND dialog) {
  WCHAR typed[PASSWORD_CAPACITY];
  GetDlgItemTextW(dialog, IDC_PASSWORD, typed, PASSWORD_CAPACITY);
  SetDlgItemTextW(dialog, IDC_PASSWORD, L"");
  BOOL confirmed = CheckPassword(typed);
  Wipe(typed, PASSWORD_CAPACITY);
  if (confirmed) {
    EndDialog(dialog, TRUE);
    return;
  }
  MessageBoxW(dialog, L"The password is not correct. Please try again.", L"Password", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, IDC_PASSWORD));
}

static INT_PTR CALLBACK PasswordProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      SHINITDLGINFO info = {};
      info.dwMask = SHIDIM_FLAGS;
      info.hDlg = dialog;
      info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN;
      SHInitDialog(&info);
      SendDlgItemMessageW(dialog, IDC_PASSWORD, EM_LIMITTEXT, PASSWORD_CAPACITY - 1, 0);
      SetFocus(GetDlgItem(dialog, IDC_PASSWORD));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnOk(dialog);
      else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, FALSE);
      return TRUE;
  }
  return FALSE;
}

// With no device password set there is nothing to confirm: a protection
// the user drops needs no confirmation.
extern "C" BOOL PromptForPasswd(HWND owner) {
  if (!GetPasswordActive()) return TRUE;
  return DialogBoxParamW(Library(), MAKEINTRESOURCEW(IDD_PASSWORD), owner, PasswordProc, 0) == TRUE;
}
