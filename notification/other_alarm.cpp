// Whether the other alarm program runs, from the device's process snapshot:
// while it does, the monitor plays no sound of its own.
#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>

#include "monitor.h"

static const WCHAR kOtherAlarmProgram[] = L"Tocsinor.exe";

// The tool-help calls, looked up by name in the library.
typedef HANDLE(WINAPI* TakeSnapshotCall)(DWORD flags, DWORD processId);
typedef BOOL(WINAPI* ReadProcessCall)(HANDLE snapshot, PROCESSENTRY32W* entry);

static BOOL IsOtherAlarmProgram(const WCHAR* exeFile) {
  const WCHAR* slash = wcsrchr(exeFile, L'\\');
  return lstrcmpiW(slash ? slash + 1 : exeFile, kOtherAlarmProgram) == 0;
}

BOOL IsOtherAlarmProgramRunning() {
  HMODULE toolhelp = LoadLibraryW(L"toolhelp.dll");
  if (!toolhelp) return FALSE;
  auto takeSnapshot =
      reinterpret_cast<TakeSnapshotCall>(GetProcAddressW(toolhelp, L"CreateToolhelp32Snapshot"));
  auto first = reinterpret_cast<ReadProcessCall>(GetProcAddressW(toolhelp, L"Process32First"));
  auto next = reinterpret_cast<ReadProcessCall>(GetProcAddressW(toolhelp, L"Process32Next"));
  HANDLE snapshot = takeSnapshot && first && next ? takeSnapshot(TH32CS_SNAPPROCESS, 0) : INVALID_HANDLE_VALUE;
  if (snapshot == INVALID_HANDLE_VALUE) {
    FreeLibrary(toolhelp);
    return FALSE;
  }
  BOOL running = FALSE;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = first(snapshot, &entry); more && !running; more = next(snapshot, &entry))
    running = IsOtherAlarmProgram(entry.szExeFile);
  CloseHandle(snapshot);
  FreeLibrary(toolhelp);
  return running;
}
