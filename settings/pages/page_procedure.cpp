// The one dialog procedure of all thirteen pages and the dispatch of page
// initialisation and read-back. Pages and controls are told apart by index
// and identifier through the tables below; each page's binding fills its row.
#include <windows.h>
#include <commctrl.h>

#include "page_table.h"
#include "pages.h"
#include "resource.h"
#include "wizard.h"

struct PAGE_BINDING {
  void (*init)(HWND page);  // model -> controls, once, right after creation
  void (*read)(HWND page);  // controls -> model at Finish; none where the page changes the model at once
  void (*command)(HWND page, WORD control, WORD code, HWND sender);
  INT_PTR (*deltaPos)(HWND page, NMUPDOWN* change);  // non-zero refuses the step
};

// In page order. A row without functions leaves its page's controls as the
// template and the fixed lists made them.
static const PAGE_BINDING Bindings[PAGE_TOTAL] = {};

// Finish reads the pages back in this order.
static const int ReadOrder[] = {
    PAGE_GLOBALS,  PAGE_FONTS,    PAGE_TABS,     PAGE_CONTACTORDER, PAGE_GENERAL, PAGE_CALENDAR,
    PAGE_TASKS,    PAGE_CONTACTS, PAGE_DIALING,  PAGE_PAGING,       PAGE_NOTES,
};

struct ROUTE {
  int control;
  int page;
};

// Commands that change the model at once; every other command is ignored.
static const ROUTE CommandRoutes[] = {
    {IDC_COLORS_LIST, PAGE_COLORS}, {IDC_COLORS_CODE, PAGE_COLORS}, {IDC_COLORS_RESET, PAGE_COLORS},
    {IDC_COLORS_CHOOSE, PAGE_COLORS}, {IDC_MISC_VALUE, PAGE_MISC},   {IDC_MISC_LIST, PAGE_MISC},
    {IDC_MISC_RESET, PAGE_MISC},      {IDC_MISC_ENABLED, PAGE_MISC},
};

// The ordered lists' up-downs ask before each step.
static const ROUTE DeltaPosRoutes[] = {
    {IDC_TABS_SPIN, PAGE_TABS},
    {IDC_CONTACTORDER_SPIN, PAGE_CONTACTORDER},
};

static const ROUTE* FindRoute(const ROUTE* routes, size_t count, int control) {
  for (size_t i = 0; i < count; ++i)
    if (routes[i].control == control) return &routes[i];
  return NULL;
}

void InitPageControls(int page) {
  if (page < 0 || page >= PAGE_TOTAL || !Bindings[page].init) return;
  Bindings[page].init(PageTable[page].window);
}

void ReadPageControls() {
  for (int page : ReadOrder)
    if (PageTable[page].window && Bindings[page].read) Bindings[page].read(PageTable[page].window);
}

static INT_PTR OnNotify(HWND page, NMHDR* header) {
  if (header->code != (UINT)UDN_DELTAPOS) return 0;
  const ROUTE* route = FindRoute(DeltaPosRoutes, ARRAYSIZE(DeltaPosRoutes), (int)header->idFrom);
  if (!route || !Bindings[route->page].deltaPos) return 0;
  return Bindings[route->page].deltaPos(page, (NMUPDOWN*)header);
}

static void OnCommand(HWND page, WORD control, WORD code, HWND sender) {
  const ROUTE* route = FindRoute(CommandRoutes, ARRAYSIZE(CommandRoutes), control);
  if (route && Bindings[route->page].command) Bindings[route->page].command(page, control, code, sender);
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY:
      return OnNotify(page, (NMHDR*)lParam);
    case WM_COMMAND:
      OnCommand(page, LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
      return 0;
    case WM_CTLCOLORBTN:
      // Buttons blend with the page.
      SetBkMode((HDC)wParam, TRANSPARENT);
      SetBkColor((HDC)wParam, GetSysColor(COLOR_WINDOW));
      return (INT_PTR)WindowBrush;
  }
  return DefWindowProcW(page, msg, wParam, lParam);
}
