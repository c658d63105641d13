// The Globals page: the main application's tabs and close box, category
// filters, the journal window, birthdays, and whether private items need the
// device password. Dropping that requirement needs the password itself.
#include <windows.h>
#include <aygshell.h>

#include <cplmain.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

static const CONTROL_BINDING Controls[] = {
    RadioPair(IDC_GLOBALS_TABS_TEXT, IDC_GLOBALS_TABS_ICON, &Settings.bUseIconTabs, 0),
    RadioPair(IDC_GLOBALS_MINIMIZES_APP, IDC_GLOBALS_CLOSES_APP, &Settings.b2002XBoxClose, 0),
    CheckBox(IDC_GLOBALS_AFFILIATIONS, &Settings.bAffiliations),
    CheckBox(IDC_GLOBALS_CAT_ON_NEW, &Settings.bUseCatOnNew),
    CheckBox(IDC_GLOBALS_AUTO_JOURNAL, &Settings.bAutoJournal),
    CheckBox(IDC_GLOBALS_BIRTHDAYS, &Settings.ReadBirthdays),
};

static void InitPassword(HWND page) {
  CheckDlgButton(page, IDC_GLOBALS_PASSWORD, Settings.RequirePassword ? BST_CHECKED : BST_UNCHECKED);
}

// The control panel's prompt; a missing library or entry confirms nothing.
static BOOL ConfirmDevicePassword() {
  HMODULE library = LoadLibraryW(CPLMAIN_LIBRARY);
  if (!library) return FALSE;
  BOOL confirmed = FALSE;
  PROMPTFORPASSWD prompt = (PROMPTFORPASSWD)GetProcAddress(library, PROMPT_FOR_PASSWD_ENTRY);
  if (prompt) {
    confirmed = prompt(GetForegroundWindow());
    SHFullScreen(GetForegroundWindow(), SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
  }
  FreeLibrary(library);
  return confirmed;
}

static void ReadPassword(HWND page) {
  if (IsDlgButtonChecked(page, IDC_GLOBALS_PASSWORD) == BST_CHECKED) Settings.RequirePassword = 1;
  else if (Settings.RequirePassword && ConfirmDevicePassword()) Settings.RequirePassword = 0;
}

const PAGE_BINDING GlobalsPage = {Controls, InitPassword, ReadPassword, {}, {}};
