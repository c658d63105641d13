// Almanor.exe, the main application, as far as this system relies on it:
// its window (class and title), its mutex, the tab names it writes on
// first start, the tab it opens (DefaultTab) and the preferences it shows,
// the close, front and tab messages. It journals what it receives so that a
// test or a user sees what the companion programs told it.
#include <devjournal.h>
#include <windows.h>

#include <cwchar>

#include "Almanor.h"

namespace {

constexpr const wchar_t* kTabNames[ALMANOR_TAB_COUNT] = {L"Calendar", L"Tasks", L"Contacts", L"Notes", L"Search"};
constexpr const wchar_t kCalendarKey[] = ALMANOR_PREFS_KEY L"\\CAV";

// Preferences shown, read once at start.
struct Preference {
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* label;
  DWORD value;
  bool present;
};
Preference g_preferences[] = {
    {kCalendarKey, L"ReminderDefaultTime", L"Default reminder", 0, false},
    {kCalendarKey, L"HourStartWork", L"Work starts", 0, false},
    {kCalendarKey, L"HourEndWork", L"Work ends", 0, false},
    {ALMANOR_PREFS_KEY, L"bUseIconTabs", L"Icon tabs", 0, false},
};

HWND g_window = nullptr;
int g_tab = 0;

void Journal(UINT message, WPARAM wParam, LPARAM lParam) {
  wchar_t fields[96];
  std::swprintf(fields, 96, L"{\"message\":%u,\"wparam\":%llu,\"lparam\":%lld}", message,
                static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
  DeviceJournalW(L"almanor.message", fields);
}

bool ReadDword(const wchar_t* key, const wchar_t* name, DWORD& value) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, 0, &opened) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = sizeof value;
  LONG result = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(opened);
  return result == ERROR_SUCCESS && type == REG_DWORD;
}

// The tab names are the application's own; the settings wizard only
// reorders them, so they are written when there are none.
void WriteTabNamesOnFirstStart() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, ALMANOR_PREFS_KEY, 0, nullptr, 0, 0, nullptr, &key, &disposition) !=
      ERROR_SUCCESS)
    return;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, ALMANOR_TABS, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    wchar_t text[256];
    std::swprintf(text, 256, L"%ls\u2026%ls\u2026%ls\u2026%ls\u2026%ls", kTabNames[0], kTabNames[1], kTabNames[2],
                  kTabNames[3], kTabNames[4]);
    RegSetValueExW(key, ALMANOR_TABS, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

// Launcher number n (and DefaultTab n - 2) names tab n - 2; anything else
// opens the first tab.
int TabOf(LONG index) { return index >= 0 && index < ALMANOR_TAB_COUNT ? index : 0; }

void ReadPreferences() {
  DWORD defaultTab = 0;
  g_tab = ReadDword(ALMANOR_PREFS_KEY, ALMANOR_DEFAULT_TAB, defaultTab) ? TabOf(static_cast<LONG>(defaultTab)) : 0;
  for (Preference& p : g_preferences) p.present = ReadDword(p.key, p.name, p.value);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT line;
  GetClientRect(window, &line);
  line.left += 8;
  line.top += 8;
  wchar_t text[128];
  std::swprintf(text, 128, L"Tab: %ls", kTabNames[g_tab]);
  DrawTextW(dc, text, -1, &line, DT_LEFT);
  for (const Preference& p : g_preferences) {
    line.top += 18;
    if (p.present) std::swprintf(text, 128, L"%ls: %lu", p.label, static_cast<unsigned long>(p.value));
    else std::swprintf(text, 128, L"%ls: (not set)", p.label);
    DrawTextW(dc, text, -1, &line, DT_LEFT);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_CLOSE:
      Journal(message, wParam, lParam);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case ALMANOR_MSG_FRONT:
      Journal(message, wParam, lParam);
      SetForegroundWindow(window);
      return 0;
  }
  if (message > ALMANOR_APP_BASE && message < ALMANOR_APP_BASE + 0x100) {
    Journal(message, wParam, lParam);
    g_tab = TabOf(static_cast<LONG>(message - ALMANOR_APP_BASE) - 2);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, ALMANOR_MUTEX);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Already running: hand over to it by bringing it to the front.
    if (HWND running = FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE)) SetForegroundWindow(running);
    CloseHandle(mutex);
    return 0;
  }
  WriteTabNamesOnFirstStart();
  ReadPreferences();

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = ALMANOR_CLASS;
  RegisterClassW(&windowClass);
  g_window = CreateWindowExW(0, ALMANOR_CLASS, ALMANOR_TITLE, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!g_window) return 0;
  ShowWindow(g_window, show);
  UpdateWindow(g_window);
  wchar_t fields[32];
  std::swprintf(fields, 32, L"{\"tab\":%d}", g_tab);
  DeviceJournalW(L"almanor.start", fields);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return static_cast<int>(msg.wParam);
}
