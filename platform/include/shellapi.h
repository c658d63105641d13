// The shell's execute call: starts a device program by path or bare name.
#pragma once
#include <windows.h>

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

// hInstApp on failure (on success it is above 32).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

typedef struct _SHELLEXECUTEINFO {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  LPVOID lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;  // with SEE_MASK_NOCLOSEPROCESS: the new process, for the caller to close
} SHELLEXECUTEINFO, *LPSHELLEXECUTEINFO;

// Verbs: NULL or "open" start the program with lpParameters as its command
// line; a shortcut file (.lnk) starts the program it names with its own
// arguments first. The outcome is journalled; nothing is shown on failure.
extern "C" BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info);
#define ShellExecuteExW ShellExecuteEx

// Icons of a program or library file: nIconIndex >= 0 counts icon groups in
// the file's order, a negative one is minus a resource identifier (one icon).
// Large icons are 32 x 32, small ones 16 x 16; either array may be NULL.
// Answers the number of icons extracted; with index -1 and no arrays, the
// number of icon groups in the file.
extern "C" UINT ExtractIconExW(LPCWSTR file, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall, UINT nIcons);
#define ExtractIconEx ExtractIconExW
