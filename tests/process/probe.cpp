// A device program for tests: its command line says what to do.
//   exit N        ends with code N
//   wait          runs until it is ended
//   hold NAME     creates the mutex NAME with ownership, journals the last
//                 error as `probe.mutex`, then waits
//   anything else ends with code 0
#include <windows.h>

#include <cwchar>
#include <string>

#include "kernel/journal.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  std::wstring line(commandLine);
  if (line.starts_with(L"exit ")) return std::wcstol(line.c_str() + 5, nullptr, 10);
  if (line.starts_with(L"hold ")) {
    CreateMutexW(nullptr, TRUE, line.c_str() + 5);
    pocket::journal::Record("probe.mutex", {{"error", GetLastError()}});
  } else if (line != L"wait" && !line.starts_with(L"wait ")) {
    return 0;
  }
  Sleep(INFINITE);
  return 0;
}
