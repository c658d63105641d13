// Programs, the device's home screen: the shortcuts of the Start Menu's
// Programs folder as a grid of icons with their names, in name order. A tap
// starts a shortcut as the shell does; the screen stays behind what it started.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/icon_grid.h"
#include "kernel/device.h"
#include "kernel/text.h"
#include "shell/shortcut.h"

namespace {

namespace fs = std::filesystem;
using namespace pocket;

constexpr wchar_t kClass[] = L"HHPrograms";
constexpr wchar_t kTitle[] = L"Programs";
constexpr wchar_t kFolder[] = L"\\Windows\\Start Menu\\Programs";
constexpr int kGridId = 100;

struct ShortcutFile {
  std::wstring name;  // the file's name without ".lnk", shown under the icon
  std::wstring path;  // its device path
};

std::vector<ShortcutFile> g_shortcuts;

std::vector<ShortcutFile> ListShortcuts() {
  std::vector<ShortcutFile> found;
  std::optional<fs::path> folder = device::MapPath(kFolder);
  std::error_code ec;
  if (!folder) return found;
  for (const fs::directory_entry& entry : fs::directory_iterator(*folder, ec)) {
    const std::wstring file = text::FromUtf8(entry.path().filename().string());
    if (!entry.is_regular_file(ec) || !shell::IsShortcutPath(file)) continue;
    found.push_back({file.substr(0, file.size() - 4), std::wstring(kFolder) + L"\\" + file});
  }
  std::sort(found.begin(), found.end(), [](const ShortcutFile& a, const ShortcutFile& b) {
    return text::CompareNoCase(a.name, b.name) < 0;
  });
  return found;
}

// The icon the shortcut names, else the first icon of its program.
HICON IconOf(const ShortcutFile& file) {
  std::optional<shell::Shortcut> shortcut = shell::ReadShortcut(file.path);
  if (!shortcut) return nullptr;
  const bool own = shortcut->iconFile.empty();
  HICON icon = nullptr;
  ExtractIconExW(own ? shortcut->program.c_str() : shortcut->iconFile.c_str(), own ? 0 : shortcut->iconIndex, &icon,
                 nullptr, 1);
  return icon;
}

void FillGrid(HWND grid) {
  g_shortcuts = ListShortcuts();
  for (const ShortcutFile& file : g_shortcuts) {
    ICONGRIDITEM item{file.name.c_str(), IconOf(file)};
    SendMessageW(grid, IGM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void Start(int index) {
  if (index < 0 || index >= static_cast<int>(g_shortcuts.size())) return;
  SHELLEXECUTEINFO info = {};
  info.cbSize = sizeof(info);
  info.lpFile = g_shortcuts[index].path.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteEx(&info);
}

LRESULT CALLBACK ProgramsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT client;
      GetClientRect(window, &client);
      HWND grid = CreateWindowExW(0, ICONGRID_CLASS, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                  window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGridId)), nullptr, nullptr);
      FillGrid(grid);
      return 0;
    }
    case WM_SIZE:
      MoveWindow(GetDlgItem(window, kGridId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const NMICONGRID*>(lParam);
      if (notify->hdr.code == IGN_ACTIVATE) Start(notify->item);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) DestroyWindow(window);
      return 0;
    case WM_KEYDOWN:
      // Escape closes it too, also while what it started is in front.
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  // One home screen: a second start brings the first to the front.
  if (HWND running = FindWindowW(kClass, kTitle)) {
    SetForegroundWindow(running);
    return 0;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ProgramsProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClassW(&windowClass);
  // The task bar's OK button closes it.
  HWND window = CreateWindowExW(WS_EX_CAPTIONOKBTN, kClass, kTitle, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!window) return 0;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
