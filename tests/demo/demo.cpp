// The demonstration program: one dialog whose controls answer taps by
// writing to a status line, journalled so tests can follow it. OK (the task
// bar's button) ends it with 0, Cancel with 3. With the command line "timer"
// it shows no dialog: it sleeps 2 s, then waits for a timer of 60 s, and
// journals the device time it sees at each point. With "faults" the dialog
// holds what a script cannot get through (ArrangeFaults).
#include <windows.h>

#include <cwchar>
#include <string>

#include "demo_ids.h"
#include "kernel/journal.h"
#include "kernel/text.h"

namespace {

const wchar_t* const kColours[] = {L"Red", L"Green", L"Blue", L"Cyan", L"Magenta", L"Yellow", L"Black"};
const wchar_t* const kSizes[] = {L"Small", L"Medium", L"Large"};

void SetStatus(HWND dialog, const std::wstring& status) {
  SetDlgItemTextW(dialog, IDC_STATUS, status.c_str());
  pocket::journal::Record("demo.status", {{"text", pocket::text::ToUtf8(status)}});
}

std::wstring ItemText(HWND control, UINT getText, WPARAM index) {
  wchar_t text[64] = {};
  SendMessageW(control, getText, index, reinterpret_cast<LPARAM>(text));
  return text;
}

void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_HELLO:
      SetStatus(dialog, L"Hello, device");
      break;
    case IDC_GREET: {
      wchar_t name[64] = {};
      GetDlgItemTextW(dialog, IDC_NAME, name, 64);
      SetStatus(dialog, std::wstring(L"Hello, ") + name);
      break;
    }
    case IDC_ASK: {
      int answer = MessageBoxW(dialog, L"Keep this answer?", L"Demo", MB_YESNO | MB_ICONQUESTION);
      SetStatus(dialog, answer == IDYES ? L"Kept" : L"Dropped");
      break;
    }
    case IDC_COLOURS:
      if (code == LBN_SELCHANGE) {
        HWND list = GetDlgItem(dialog, IDC_COLOURS);
        SetStatus(dialog, L"Colour " + ItemText(list, LB_GETTEXT, SendMessageW(list, LB_GETCURSEL, 0, 0)));
      }
      break;
    case IDC_SIZES:
      if (code == CBN_SELCHANGE) {
        HWND combo = GetDlgItem(dialog, IDC_SIZES);
        SetStatus(dialog, L"Size " + ItemText(combo, CB_GETLBTEXT, SendMessageW(combo, CB_GETCURSEL, 0, 0)));
      }
      break;
    case IDOK:
      EndDialog(dialog, 0);
      break;
    case IDCANCEL:
      EndDialog(dialog, 3);
      break;
  }
}

// Greet disabled, Ask beyond the screen's right edge, and Hello over the
// arrow of the sizes, so that a tap there never drops their list.
void ArrangeFaults(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDC_GREET), FALSE);
  SetWindowPos(GetDlgItem(dialog, IDC_ASK), nullptr, 300, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT sizes{};
  GetWindowRect(GetDlgItem(dialog, IDC_SIZES), &sizes);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&sizes), 2);
  SetWindowPos(GetDlgItem(dialog, IDC_HELLO), HWND_TOP, sizes.right - 20, sizes.top, 20, sizes.bottom - sizes.top,
               SWP_NOACTIVATE);
}

INT_PTR CALLBACK DemoProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      for (const wchar_t* colour : kColours)
        SendDlgItemMessageW(dialog, IDC_COLOURS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
      for (const wchar_t* size : kSizes)
        SendDlgItemMessageW(dialog, IDC_SIZES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
      if (lparam) ArrangeFaults(dialog);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wparam), HIWORD(wparam));
      return TRUE;
  }
  return FALSE;
}

void RecordTime(const char* when) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[32];
  swprintf(text, 32, L"%02d:%02d:%02d.%03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  pocket::journal::Record("demo.time", {{"when", when}, {"time", pocket::text::ToUtf8(text)}});
}

void CALLBACK TimerDue(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  RecordTime("timer");
  PostQuitMessage(0);
}

int SleepAndWait() {
  RecordTime("start");
  Sleep(2000);
  RecordTime("slept");
  SetTimer(nullptr, 0, 60000, TimerDue);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) DispatchMessageW(&message);
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  if (std::wstring(commandLine) == L"timer") return SleepAndWait();
  const bool faults = std::wstring(commandLine) == L"faults";
  return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_DEMO), nullptr, DemoProc, faults));
}
