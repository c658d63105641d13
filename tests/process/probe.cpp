// A device program for tests: its command line says what to do.
//   exit N        ends with code N
//   wait          runs until it is ended
//   hold NAME     creates the mutex NAME with ownership, journals the last
//                 error as `probe.mutex`, then waits
//   window        shows a "ProbeWindow" window (see probe_window.h) and
//                 answers messages until it is ended
//   anything else ends with code 0
#include <windows.h>

#include <unistd.h>

#include <cwchar>
#include <string>

#include "kernel/journal.h"
#include "probe_window.h"

namespace {

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PROBE_ECHO:
      return static_cast<LRESULT>(wParam) + 1;
    case PROBE_DIE:
      _exit(9);
    case PROBE_HANG:
      Sleep(INFINITE);
      return 0;
    case PROBE_ASK_BACK: {
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(reinterpret_cast<HWND>(lParam), PROBE_ECHO, wParam, 0, SMTO_BLOCK, 2000, &answer);
      return static_cast<LRESULT>(answer);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunWindow(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.lpszClassName = PROBE_WINDOW_CLASS;
  RegisterClassW(&wc);
  HWND window = CreateWindowW(PROBE_WINDOW_CLASS, L"probe", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, instance,
                              nullptr);
  pocket::journal::Record("probe.window", {});
  MSG msg;
  while (window && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  std::wstring line(commandLine);
  if (line == L"window") return RunWindow(instance);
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
