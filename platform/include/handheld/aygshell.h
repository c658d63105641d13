// The handheld shell: menu bars at the bottom of the screen, dialog
// initialisation, the task bar's done button, full-screen windows.
#pragma once
#include <windows.h>

#define SHSTDAPI extern "C" BOOL

// Menu bars. The creation record is 32 bytes on the handheld; the shell reads
// through hwndMB whatever cbSize says.
typedef struct tagSHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;
} SHMENUBARINFO, *PSHMENUBARINFO;

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_HMENU 0x0010

#define SHCMBM_SETSUBMENU (WM_USER + 400)
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBM_GETMENU (WM_USER + 402)

SHSTDAPI SHCreateMenuBar(SHMENUBARINFO* info);
extern "C" HWND SHFindMenuBar(HWND owner);

// Dialog initialisation.
typedef struct tagSHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
} SHINITDLGINFO, *PSHINITDLGINFO;

#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

SHSTDAPI SHInitDialog(PSHINITDLGINFO info);

// The task bar's done button.
#define SHDB_SHOW 0x0001
#define SHDB_HIDE 0x0002
SHSTDAPI SHDoneButton(HWND window, DWORD state);

// Full-screen windows.
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020
SHSTDAPI SHFullScreen(HWND window, DWORD state);

// Settings changes (the input panel moving) and activation.
typedef struct tagSHACTIVATEINFO {
  DWORD cbSize;
  HWND hwndLastFocus;
  UINT fSipUp : 1;
  UINT fSipOnDeactivation : 1;
  UINT fActive : 1;
  UINT fReserved : 29;
} SHACTIVATEINFO, *PSHACTIVATEINFO;

SHSTDAPI SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM lParam, PSHACTIVATEINFO info);
SHSTDAPI SHInitExtraControls(void);
