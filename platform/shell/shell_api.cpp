// The shell's calls on windows: dialog initialisation, the done button,
// full-screen requests and settings changes.
#include <aygshell.h>

#include "gdi/surface.h"
#include "user/window_look.h"

namespace {

constexpr int kTaskBarHeight = 26;
constexpr int kMenuBarHeight = 26;

// The menu bars of the window show the change at their next paint; the task
// bar reads it before the next wait.
void ChangeLook(HWND window, const std::function<void(pocket::user::WindowLook&)>& change) {
  if (HWND top = pocket::user::ChangeLook(window, change))
    if (HWND bar = SHFindMenuBar(top)) InvalidateRect(bar, nullptr, TRUE);
}

void SetDoneButton(HWND window, bool shown) {
  ChangeLook(window, [shown](pocket::user::WindowLook& look) { look.done_button = shown; });
}

// The area below the task bar; a sized (not full-screen) dialog leaves the
// menu bar's strip free.
void SizeDialog(HWND dialog, bool full_screen) {
  const int bottom = pocket::gdi::kScreenHeight - (full_screen ? 0 : kMenuBarHeight);
  SetWindowPos(dialog, nullptr, 0, kTaskBarHeight, pocket::gdi::kScreenWidth, bottom - kTaskBarHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (!info || !IsWindow(info->hDlg)) return FALSE;
  if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
  const DWORD flags = info->dwFlags;
  if (flags & SHIDIF_DONEBUTTON) SetDoneButton(info->hDlg, true);
  if (flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
    SizeDialog(info->hDlg, true);
  } else if (flags & SHIDIF_SIZEDLG) {
    SizeDialog(info->hDlg, false);
  }
  if (flags & SHIDIF_EMPTYMENU) {
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = info->hDlg;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    SHCreateMenuBar(&bar);
  }
  // SHIDIF_SIPDOWN: the device has no input panel to lower.
  return TRUE;
}

BOOL SHDoneButton(HWND window, DWORD state) {
  if (!IsWindow(window) || (state != SHDB_SHOW && state != SHDB_HIDE)) return FALSE;
  SetDoneButton(window, state == SHDB_SHOW);
  return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD state) {
  if (!IsWindow(window)) return FALSE;
  ChangeLook(window, [state](pocket::user::WindowLook& look) {
    if (state & SHFS_SHOWTASKBAR) look.task_bar = true;
    if (state & SHFS_HIDETASKBAR) look.task_bar = false;
    if (state & SHFS_SHOWSIPBUTTON) look.sip_button = true;
    if (state & SHFS_HIDESIPBUTTON) look.sip_button = false;
    if (state & SHFS_SHOWSTARTICON) look.start_icon = true;
    if (state & SHFS_HIDESTARTICON) look.start_icon = false;
  });
  return TRUE;
}

// Settings changes move the input panel on the handheld; without one, a
// window keeps its place.
BOOL SHHandleWMSettingChange(HWND window, WPARAM, LPARAM, PSHACTIVATEINFO) { return IsWindow(window); }

// The shell's extra controls are registered with the platform already.
BOOL SHInitExtraControls(void) { return TRUE; }
