// The wizard's main window: owner of the menu bar and of the pages.
#include <windows.h>
#include <aygshell.h>

#include "finish.h"
#include "page_table.h"
#include "resource.h"
#include "wizard.h"

// Nothing ever fills it; the shell only needs one to hand back.
static SHACTIVATEINFO ShellActivateInfo;

// A main-window command id and the routine that answers it.
struct COMMAND {
  WORD id;
  void (*run)(HWND wizard);
};

// Searched in order and the first match runs; IDOK, like IDM_FINISH, saves through Finish.
static const COMMAND Commands[] = {
    {IDM_NEXT, OnNext},
    {IDM_BACK, OnBack},
    {IDM_FINISH, Finish},
    {IDOK, Finish},
    {IDCANCEL, Cancel},
};

static void OnCommand(HWND wizard, WORD id) {
  for (const COMMAND& command : Commands) {
    if (command.id == id) {
      command.run(wizard);
      return;
    }
  }
  // Ids with no table entry count as a Pages menu choice, whose items are IDM_PAGE_FIRST plus the
  // page index; PageCount bounds them.
  if (id >= IDM_PAGE_FIRST && id < IDM_PAGE_FIRST + PageCount) OnChoosePage(wizard, id - IDM_PAGE_FIRST);
}

LRESULT CALLBACK WizardWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // The brush is set before any page paints, and the menu bar exists before page 0 so CreatePage
    // can raise it above the page.
    case WM_CREATE:
      WindowBrush = GetSysColorBrush(COLOR_WINDOW);
      MenuBar = CreateMenuBar(hwnd);
      CreatePage(hwnd, 0);
      return 0;
    // Also reached from Finish and Cancel, which send this message themselves.
    case WM_DESTROY:
      ShutDown();
      return 0;
    case WM_SETTINGCHANGE:
      SHHandleWMSettingChange(hwnd, wParam, lParam, &ShellActivateInfo);
      return 0;
    case WM_NOTIFY:
      OnTabNotify(hwnd, (const NMHDR*)lParam);
      return 0;
    case WM_COMMAND:
      OnCommand(hwnd, LOWORD(wParam));
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
