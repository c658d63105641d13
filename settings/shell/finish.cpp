// Finish, Cancel and the shutdown sequence with the restart of the main
// application.
#include <windows.h>
#include <shellapi.h>

#include <ALTools.h>
#include <Almanor.h>

#include "finish.h"
#include "resource.h"
#include "pages.h"
#include "settings.h"
#include "wizard.h"

// Set when Finish could not save: the program then ends with a failure.
static bool SaveFailed = false;

// A save that did not land is told with the platform's words for the error;
// the rest of Finish still happens.
static void ReportSaveFailure(HWND wizard, LONG error) {
  WCHAR caption[TITLE_CAPACITY] = L"";
  LoadStringW(Instance, IDS_TITLE, caption, TITLE_CAPACITY);
  ShowFailure(wizard, caption, (DWORD)error);
  SaveFailed = true;
}

// Both run the sequence through the destruction message, leaving the window
// on screen until the process ends.
void Finish(HWND wizard) {
  ReadPageControls();
  LONG saved = SaveSettings();
  if (saved != ERROR_SUCCESS) ReportSaveFailure(wizard, saved);
  SendMessageW(wizard, WM_DESTROY, 0, 0);
}

void Cancel(HWND wizard) { SendMessageW(wizard, WM_DESTROY, 0, 0); }

// Reads InstallDir\Almanor.exe; false when the value is missing, not text or
// too long for a path, so that nothing half-formed is started.
static bool ReadApplicationPath(HKEY key, WCHAR (&path)[MAX_PATH]) {
  static const WCHAR executable[] = L"\\" ALMANOR_EXE;
  DWORD type = 0;
  DWORD size = sizeof(path);
  if (RegQueryValueExW(key, ALMANOR_INSTALL_VALUE, NULL, &type, (LPBYTE)path, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  path[MAX_PATH - 1] = 0;
  if (wcslen(path) + wcslen(executable) >= MAX_PATH) return false;
  wcscat(path, executable);
  return true;
}

static void StartMainApplication(LPCWSTR path) {
  SHELLEXECUTEINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = ALMANOR_OPEN_VERB;
  info.lpFile = path;
  info.nShow = SW_SHOW;
  ShellExecuteEx(&info);
}

static void RestartMainApplication() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ALMANOR_INSTALL_KEY, 0, 0, &key) != ERROR_SUCCESS) return;
  for (int request = 0; request < MAX_CLOSE_REQUESTS && CloseMainApplication(); ++request) {
  }
  WCHAR path[MAX_PATH];
  bool found = ReadApplicationPath(key, path);
  RegCloseKey(key);
  if (found) StartMainApplication(path);
}

void ShutDown() {
  // A close message that reaches the window while the sequence waits on the
  // main application must not run it a second time.
  static bool done = false;
  if (done) return;
  done = true;

  if (RelaunchOnExit) RestartMainApplication();
  if (MenuBar) DestroyWindow(MenuBar);
  MenuBar = NULL;
  PostQuitMessage(SaveFailed ? 1 : 0);
}
