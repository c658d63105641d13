// A device program for tests: its command line says what to do.
//   exit N        ends with code N
//   wait          runs until it is ended
//   hold NAME     creates the mutex NAME with ownership, journals the last
//                 error as `probe.mutex`, then waits
//   window CLASS TITLE
//                 shows a top-level window of that class and title (it comes
//                 to the front), journals `probe.window`, and answers
//                 messages until the window is closed, the test messages of
//                 probe_window.h among them
//   anything else ends with code 0
#include <unistd.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "kernel/journal.h"
#include "probe_window.h"

static LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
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

static int ShowWindowUntilClosed(HINSTANCE instance, const std::wstring& classAndTitle) {
  size_t blank = classAndTitle.find(L' ');
  std::wstring className = classAndTitle.substr(0, blank);
  std::wstring title = blank == std::wstring::npos ? L"" : classAndTitle.substr(blank + 1);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ProbeWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className.c_str();
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  pocket::journal::Record("probe.window", {{"window", reinterpret_cast<int64_t>(window)}});
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  std::wstring line(commandLine);
  if (line.starts_with(L"window ")) return ShowWindowUntilClosed(instance, line.substr(7));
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
