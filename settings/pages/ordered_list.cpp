// The move routine of the ordered lists. A move on either page marks the tab
// order changed, so that Finish writes it.
#include <windows.h>
#include <commctrl.h>

#include "ordered_list.h"
#include "resource.h"
#include "settings.h"

#define ARROW_RANGE 100

void PrepareOrderArrows(HWND page, int updown) {
  SendDlgItemMessageW(page, updown, UDM_SETRANGE, 0, MAKELONG(ARROW_RANGE, 0));
}

LRESULT MoveSelectedEntry(HWND page, NMHDR* header) {
  HWND list = GetDlgItem(page, IDC_ORDER_LIST);
  int selected = (int)SendMessageW(list, LB_GETCURSEL, 0, 0);
  int target = selected - ((NMUPDOWN*)header)->iDelta;
  if (selected < 0 || target < 0 || target >= (int)SendMessageW(list, LB_GETCOUNT, 0, 0)) return 1;
  WCHAR text[TAB_NAME_CHARS];
  if (SendMessageW(list, LB_GETTEXTLEN, selected, 0) >= TAB_NAME_CHARS) return 1;
  SendMessageW(list, LB_GETTEXT, selected, (LPARAM)text);
  LPARAM data = SendMessageW(list, LB_GETITEMDATA, selected, 0);
  SendMessageW(list, LB_DELETESTRING, selected, 0);
  SendMessageW(list, LB_INSERTSTRING, target, (LPARAM)text);
  SendMessageW(list, LB_SETITEMDATA, target, data);
  SendMessageW(list, LB_SETCURSEL, target, 0);
  TabOrderChanged = TRUE;
  return 0;
}
