// Start-up of the settings wizard and its message loop.
#include <windows.h>
#include <aygshell.h>
#include <commctrl.h>

#include <Almanor.h>

#include "resource.h"
#include "wizard.h"

bool CloseMainApplication() {
  HWND application = FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE);
  if (!application) return false;
  SendMessageW(application, WM_CLOSE, 0, 0);
  Sleep(ALMANOR_CLOSE_WAIT_MS);
  return true;
}

static void FillCustomColors() {
  for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) CustomColors[i] = i * 0x0FD02F;
}

static void RegisterWizardClass() {
  WNDCLASSW wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WizardWndProc;
  wc.hInstance = Instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = WIZARD_CLASS;
  RegisterClassW(&wc);
}

// Gives the menu bar its strip at the bottom of the screen. The pages were
// laid out from the full client area, which is what the handheld does too.
static void MakeRoomForMenuBar(HWND wizard) {
  RECT rect;
  GetWindowRect(wizard, &rect);
  MoveWindow(wizard, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top - 26, FALSE);
}

static int RunMessageLoop() {
  HACCEL accelerators = LoadAcceleratorsW(Instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0)) {
    // Offered for the window the message is addressed to: Ctrl+Q finishes
    // only while the main window itself has the keyboard. Tab and Shift+Tab
    // walk the page's controls and the tab bar, as in any dialog.
    if (!TranslateAcceleratorW(msg.hwnd, accelerators, &msg) && !IsDialogMessageW(MainWindow, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return (int)msg.wParam;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
  // Any command line at all, a single blank included, means tabbed mode.
  if (commandLine && commandLine[0]) {
    RelaunchOnExit = true;
    WizardMode = false;
    CloseMainApplication();
  }
  Instance = instance;

  WCHAR title[TITLE_CAPACITY];
  LoadStringW(Instance, IDS_TITLE, title, TITLE_CAPACITY);

  HWND running = FindWindowW(WIZARD_CLASS, title);
  if (running) {
    // The low bit asks for the windows it owns to come along.
    SetForegroundWindow((HWND)((ULONG_PTR)running | 0x01));
    return 0;
  }

  if (!WizardMode) {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TAB_CLASSES};
    if (!InitCommonControlsEx(&init)) return 0;
  }
  FillCustomColors();
  RegisterWizardClass();

  MainWindow = CreateWindowExW(WS_EX_CAPTIONOKBTN, WIZARD_CLASS, title, WS_VISIBLE | WS_CLIPCHILDREN,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL,
                               Instance, NULL);
  if (!MainWindow) return 0;
  if (MenuBar) MakeRoomForMenuBar(MainWindow);
  SHDoneButton(MainWindow, SHDB_SHOW);
  ShowWindow(MainWindow, show);
  UpdateWindow(MainWindow);
  return RunMessageLoop();
}
