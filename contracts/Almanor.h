// What the programs rely on of the main application, Almanor.exe: how to
// find it while it runs, where it is installed, the messages it answers and
// the registry values it shares with them.
#pragma once
#include <windows.h>

// Identity while it runs: one top-level window with this title, whose class
// is ALMANOR_CLASS_FORMAT filled with the title, and a named mutex that
// exists as long as it runs (creating it then fails with ERROR_ALREADY_EXISTS).
#define ALMANOR_TITLE L"Almanor:4"
#define ALMANOR_CLASS_FORMAT L"CeWnd:%s"
#define ALMANOR_CLASS L"CeWnd:Almanor:4"
#define ALMANOR_MUTEX L"Almanor3Mutex"

// Install location: HKEY_LOCAL_MACHINE\ALMANOR_INSTALL_KEY, string value
// ALMANOR_INSTALL_VALUE, names its folder without a trailing backslash; the
// program there is ALMANOR_EXE, started with the shell verb "open", no
// arguments, shown normally.
#define ALMANOR_INSTALL_KEY L"\\SOFTWARE\\Apps\\Velmor Almanor 4"
#define ALMANOR_INSTALL_VALUE L"InstallDir"
#define ALMANOR_EXE L"Almanor.exe"
#define ALMANOR_OPEN_VERB L"open"

// Messages, all sent synchronously to its window:
// - WM_CLOSE (both parameters 0): it ends and its window goes away; callers
//   wait ALMANOR_CLOSE_WAIT_MS after each one;
// - ALMANOR_MSG_FRONT (both parameters 0): it comes to the front;
// - ALMANOR_MSG_TAB(n) (wParam 0, lParam the window that was in front
//   before): it shows its tab for launcher number n (n >= 1).
#define ALMANOR_APP_BASE 0x8000  // WM_APP
#define ALMANOR_MSG_FRONT (ALMANOR_APP_BASE + 0x1A)
#define ALMANOR_MSG_TAB(n) (ALMANOR_APP_BASE + (n))
#define ALMANOR_CLOSE_WAIT_MS 2000

// Registry under HKEY_CURRENT_USER: the preference key it reads at start;
// DefaultTab (a number) is the tab it opens, which the tab launcher sets to
// n - 2 before starting it; lTabs holds its five tab names, joined by
// ALMANOR_TAB_SEPARATOR, which it writes and the wizard only reorders.
#define ALMANOR_PREFS_KEY L"Software\\Velmor\\Almanor4"
#define ALMANOR_DEFAULT_TAB L"DefaultTab"
#define ALMANOR_TABS L"lTabs"
#define ALMANOR_TAB_SEPARATOR L'\u2026'
#define ALMANOR_TAB_COUNT 5

// The alarm-note database it keeps, read by the notification monitor.
#define ALMANOR_ALARM_NOTE_DB L"AlmanorAN"
