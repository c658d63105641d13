// The Tabs page: the order of the main application's view tabs, whose names
// the main application writes itself. Before it has, the page says so.
#include <windows.h>
#include <commctrl.h>

#include "binding.h"
#include "ordered_list.h"
#include "resource.h"
#include "settings.h"

static void InitTabs(HWND page) {
  HWND list = GetDlgItem(page, IDC_ORDER_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  if (TabNames[0][0]) {
    for (int i = 0; i < TAB_COUNT; ++i)
      if (TabNames[i][0]) SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)TabNames[i]);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
  } else {
    ShowWindow(GetDlgItem(page, IDC_TABS_EXPLANATION), SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_TABS_UNDEFINED), SW_SHOW);
  }
  PrepareOrderArrows(page, IDC_TABS_SPIN);
}

// A name with no entry stays as it was: with fewer than five tabs, empty.
static void ReadTabs(HWND page) {
  HWND list = GetDlgItem(page, IDC_ORDER_LIST);
  for (int i = 0; i < TAB_COUNT; ++i) {
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
    if (length >= 0 && length < TAB_NAME_CHARS) SendMessageW(list, LB_GETTEXT, i, (LPARAM)TabNames[i]);
  }
}

static const NOTIFY_BINDING Notifications[] = {
    {IDC_TABS_SPIN, (UINT)UDN_DELTAPOS, MoveSelectedEntry},
};

const PAGE_BINDING TabsPage = {{}, InitTabs, ReadTabs, {}, Notifications};
