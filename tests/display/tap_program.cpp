// A small program for the desktop window's test: one control, red until it
// is tapped, then green; the tap's client point goes to the registry.
#include <windows.h>

namespace {

// The first press sets this and nothing clears it, so the control stays green once tapped;
// WM_PAINT reads it to choose the brush.
bool g_tapped = false;

void RecordTap(LPARAM point) {
  HKEY key;
  // Where the key cannot be created or opened, nothing is recorded, though the control still turns
  // green.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TapProgram", 0, nullptr, 0, 0, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  // WM_LBUTTONDOWN packs the client point, relative to this control, into the low and high words
  // of lParam.
  const DWORD x = LOWORD(point), y = HIWORD(point);
  RegSetValueExW(key, L"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&x), sizeof x);
  RegSetValueExW(key, L"y", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&y), sizeof y);
  RegCloseKey(key);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      g_tapped = true;
      RecordTap(lParam);
      // This asks for a repaint, so the next WM_PAINT fills the control with the tapped colour.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(g_tapped ? RGB(0x20, 0xC0, 0x40) : RGB(0xD0, 0x20, 0x20));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // Closing the main window ends the message loop below with exit code 0.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

ATOM Register(LPCWSTR name, WNDPROC proc) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = proc;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass);
}

}  // namespace

int main() {
  if (!Register(L"TapMain", MainProc) || !Register(L"TapControl", ControlProc)) return 1;
  HWND main = CreateWindowExW(0, L"TapMain", L"Tap", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  // The control sits at 20,40 in the main window's client area and is 100 by 60, so a tap at
  // client point 25,45 of the main window is recorded as 5,5.
  if (!main || !CreateWindowExW(0, L"TapControl", L"", WS_CHILD | WS_VISIBLE, 20, 40, 100, 60, main, nullptr,
                                nullptr, nullptr))
    return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
