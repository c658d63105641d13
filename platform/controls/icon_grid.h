// The home screen's grid of icons with their names (class "HHIconGrid"):
// three columns, a scroll bar when the rows do not fit. A tap on an item,
// pressed and released on it, tells the parent with WM_NOTIFY IGN_ACTIVATE.
// It answers the list view's item messages (count, text, place, scrolling
// into view), so scripts find its items by name as they find tabs.
#pragma once
#include <windows.h>
#include <commctrl.h>

#define ICONGRID_CLASS L"HHIconGrid"

// The list view's item messages, with their values.
#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIF_TEXT 0x0001

typedef struct tagLVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
} LVITEMW, *LPLVITEMW;

// lParam: const ICONGRIDITEM*; the grid takes the icon and destroys it with
// itself. Answers the new item's index.
#define IGM_ADDITEM (WM_USER + 1)
#define IGN_ACTIVATE (0U - 2100U)

typedef struct tagICONGRIDITEM {
  LPCWSTR name;
  HICON icon;
} ICONGRIDITEM;

typedef struct tagNMICONGRID {
  NMHDR hdr;
  int item;
} NMICONGRID;
