// The one dialog procedure of all thirteen pages and the dispatch of page
// initialisation and read-back, all run from the pages' bindings.
#include <windows.h>
#include <commctrl.h>

#include "binding.h"
#include "page_host.h"
#include "pages.h"

// In page order.
static const PAGE_BINDING* const Bindings[PAGE_TOTAL] = {
    &CalendarPage, &TasksPage, &ContactsPage, &DialingPage,      &NotesPage,   &GlobalsPage, &GeneralPage,
    &FontsPage,    &PagingPage, &TabsPage,    &ContactOrderPage, &ColorsPage, &MiscPage,
};

// Finish reads the pages back in this order. Colors and Miscellaneous have
// changed the model already.
static const int ReadOrder[] = {
    PAGE_GLOBALS,  PAGE_FONTS,    PAGE_TABS,     PAGE_CONTACTORDER, PAGE_GENERAL, PAGE_CALENDAR,
    PAGE_TASKS,    PAGE_CONTACTS, PAGE_DIALING,  PAGE_PAGING,       PAGE_NOTES,
};

void InitPageControls(int page) {
  HWND window = PageWindow(page);
  if (!window) return;
  const PAGE_BINDING& binding = *Bindings[page];
  for (const CONTROL_BINDING& row : binding.controls) InitControl(window, row);
  if (binding.init) binding.init(window);
}

void ReadPageControls() {
  for (int page : ReadOrder) {
    HWND window = PageWindow(page);
    if (!window) continue;
    const PAGE_BINDING& binding = *Bindings[page];
    for (const CONTROL_BINDING& row : binding.controls) ReadControl(window, row);
    if (binding.read) binding.read(window);
  }
}

static const PAGE_BINDING* BindingOf(HWND window) {
  for (int page = 0; page < PAGE_TOTAL; ++page)
    if (PageWindow(page) == window) return Bindings[page];
  return NULL;
}

// A dialog procedure's answer to a notification reaches the sender only
// through DWLP_MSGRESULT.
static INT_PTR OnNotify(HWND page, NMHDR* header) {
  const PAGE_BINDING* binding = BindingOf(page);
  if (!binding) return 0;
  for (const NOTIFY_BINDING& notification : binding->notifications) {
    if (notification.control == (int)header->idFrom && notification.code == header->code) {
      SetWindowLongPtrW(page, DWLP_MSGRESULT, notification.handle(page, header));
      return TRUE;
    }
  }
  return 0;
}

static void OnCommand(HWND page, WORD control, WORD code) {
  const PAGE_BINDING* binding = BindingOf(page);
  if (!binding) return;
  for (const COMMAND_BINDING& command : binding->commands) {
    if (command.control == control) {
      command.handle(page, code);
      return;
    }
  }
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY:
      return OnNotify(page, (NMHDR*)lParam);
    case WM_COMMAND:
      OnCommand(page, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORBTN:
      // Buttons blend with the page.
      SetBkMode((HDC)wParam, TRANSPARENT);
      SetBkColor((HDC)wParam, GetSysColor(COLOR_WINDOW));
      return (INT_PTR)WindowBrush;
  }
  return FALSE;
}
