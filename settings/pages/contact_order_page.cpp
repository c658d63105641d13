// The Contact Order page: the order in which the contact list looks for data
// for its second column. Each entry carries its data-kind number.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>

#include "binding.h"
#include "ordered_list.h"
#include "page_host.h"
#include "resource.h"
#include "settings.h"

#define KIND_TEXT_CAPACITY 100
#define FIRST_KIND 4
#define LAST_KIND 8

static DWORD* const DataKinds[] = {
    &Settings.CV_dwNumber1Type, &Settings.CV_dwNumber2Type, &Settings.CV_dwNumber3Type,
    &Settings.CV_dwNumber4Type, &Settings.CV_dwNumber5Type,
};

// A number that names no kind shows as itself.
static void KindText(DWORD kind, WCHAR* text) {
  if (kind >= FIRST_KIND && kind <= LAST_KIND) LoadStringW(Instance, IDS_DATAKIND_BASE + kind, text, KIND_TEXT_CAPACITY);
  else swprintf(text, KIND_TEXT_CAPACITY, L"%lu", (unsigned long)kind);
}

static void InitContactOrder(HWND page) {
  HWND list = GetDlgItem(page, IDC_ORDER_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (DWORD* kind : DataKinds) {
    WCHAR text[KIND_TEXT_CAPACITY];
    KindText(*kind, text);
    AddListEntry(list, text, *kind);
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  PrepareOrderArrows(page, IDC_CONTACTORDER_SPIN);
}

// Only the numbers that name a kind are taken.
static void ReadContactOrder(HWND page) {
  HWND list = GetDlgItem(page, IDC_ORDER_LIST);
  for (int i = 0; i < (int)ARRAYSIZE(DataKinds); ++i) {
    LRESULT kind = SendMessageW(list, LB_GETITEMDATA, i, 0);
    if (kind >= FIRST_KIND && kind <= LAST_KIND) *DataKinds[i] = (DWORD)kind;
  }
}

static const NOTIFY_BINDING Notifications[] = {
    {IDC_CONTACTORDER_SPIN, (UINT)UDN_DELTAPOS, MoveSelectedEntry},
};

const PAGE_BINDING ContactOrderPage = {{}, InitContactOrder, ReadContactOrder, {}, Notifications};
