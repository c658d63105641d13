// ALTabLauncher: opens the main application on the tab of the number it is
// started with. Not running: the number is left in the registry for it and
// it is started; running: it is brought to the front and told the number.
#include <windows.h>
#include <shellapi.h>

#include <ALTools.h>
#include <Almanor.h>

#include "tab_number.h"

#define INSTALL_DIR_CHARS 262
#define APPLICATION_PATH_CHARS 264

// The main application counts as running while its mutex exists, also when
// the name belongs to an object of another kind. The mutex is only a test.
static BOOL MainApplicationRunning() {
  HANDLE mutex = CreateMutexW(NULL, TRUE, ALMANOR_MUTEX);
  DWORD error = GetLastError();
  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return error == ERROR_ALREADY_EXISTS || error == ERROR_INVALID_HANDLE;
}

// InstallDir\Almanor.exe; a missing InstallDir gives the root folder's
// "\Almanor.exe". FALSE when the folder is too long for the path, which is
// then not started at all rather than cut into another one, or when the
// store could not be read (`failure` says why): a guessed path is no answer.
static BOOL MakeApplicationPath(WCHAR (&path)[APPLICATION_PATH_CHARS], LONG& failure) {
  WCHAR installDir[INSTALL_DIR_CHARS] = L"";
  if (!GetFromRegistrySZ(HKEY_LOCAL_MACHINE, ALMANOR_INSTALL_KEY, ALMANOR_INSTALL_VALUE, installDir) &&
      IsStoreFailure(GetLastError())) {
    failure = (LONG)GetLastError();
    return FALSE;
  }
  if (wcslen(installDir) + wcslen(L"\\" ALMANOR_EXE) >= APPLICATION_PATH_CHARS) return FALSE;
  wcscpy(path, installDir);
  wcscat(path, L"\\" ALMANOR_EXE);
  return TRUE;
}

// ERROR_SUCCESS, or the store failure met: reading the install folder
// (nothing is started then) or leaving DefaultTab (the application is
// started all the same, and opens on the tab it had).
static LONG StartOnTab(LONG tab) {
  WCHAR path[APPLICATION_PATH_CHARS];
  LONG failure = ERROR_SUCCESS;
  if (!MakeApplicationPath(path, failure)) return failure;
  {
    // CRegistry holds its writes until FlushKey: the application reads
    // DefaultTab as soon as it starts, so it is committed first.
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, ALMANOR_PREFS_KEY);
    registry.SetValue(ALMANOR_DEFAULT_TAB, (DWORD)(tab - 2));
    registry.FlushKey();
    failure = registry.StoreFailure();
  }
  SHELLEXECUTEINFO info = {};
  info.cbSize = sizeof(info);
  info.lpVerb = ALMANOR_OPEN_VERB;
  info.lpFile = path;
  // Shown normally, as the application expects to be started; a hidden
  // start would leave the user looking at nothing.
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteEx(&info);
  return failure;
}

static void SwitchToTab(HWND application, LONG tab) {
  HWND previous = GetForegroundWindow();
  if (previous != application) SendMessageW(application, ALMANOR_MSG_FRONT, 0, 0);
  SendMessageW(application, ALMANOR_MSG_TAB((UINT)tab), 0, (LPARAM)previous);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  if (!commandLine || commandLine[0] < L'0' || commandLine[0] > L'9') return 0;
  LONG tab = ReadTabNumber(commandLine);
  if (tab <= 0) return 0;

  HWND application = FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE);
  BOOL running = MainApplicationRunning();

  if (!running && !application) {
    // A store that failed is told, and the launcher ends with a failure.
    if (LONG failure = StartOnTab(tab)) {
      ShowFailure(NULL, NULL, (DWORD)failure);
      return 1;
    }
  } else if (application) {
    // A mutex without a window leaves nobody to tell.
    SwitchToTab(application, tab);
  }
  return 0;
}
