// Common controls: up-down, trackbar, tab control and the toolbar messages the
// shell's menu bar answers.
#pragma once
#include <windows.h>

// Gives each declaration below C linkage, so it links by its plain, unmangled name.
#define WINCOMMCTRLAPI extern "C"

// dwSize must be the size of this record; dwICC ORs the single-bit ICC_ values below, e.g.
// ICC_BAR_CLASSES | ICC_TAB_CLASSES is 0x0C.
typedef struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_DATE_CLASSES 0x00000100

WINCOMMCTRLAPI BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
WINCOMMCTRLAPI void InitCommonControls(void);

// Messages every common control answers.
#define CCM_FIRST 0x2000
#define CCM_SETVERSION (CCM_FIRST + 0x7)
#define CCM_GETVERSION (CCM_FIRST + 0x8)

// Window subclassing: procedures chained per window, each with its own id and data.
typedef LRESULT(CALLBACK* SUBCLASSPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR idSubclass, DWORD_PTR refData);
// A subclass is named by the pair of proc and idSubclass; inside the proc, DefSubclassProc hands a
// message on to the next procedure in the chain.
WINCOMMCTRLAPI BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass, DWORD_PTR refData);
WINCOMMCTRLAPI BOOL GetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass, DWORD_PTR* refData);
WINCOMMCTRLAPI BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass);
WINCOMMCTRLAPI LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Image lists: images of one size kept together and drawn by index.
typedef struct _IMAGELIST* HIMAGELIST;
// Both sentinels have a nonzero top byte, which an RGB COLORREF (0x00BBGGRR) never has, so neither
// can be mistaken for a real colour.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
// ILC_MASK is its own bit, ORed with one colour depth; each ILC_COLOR value equals its bits per
// pixel (0x0018 is 24), and none overlaps ILC_MASK.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define ILD_IMAGE 0x0020
WINCOMMCTRLAPI HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
WINCOMMCTRLAPI BOOL ImageList_Destroy(HIMAGELIST list);
WINCOMMCTRLAPI int ImageList_GetImageCount(HIMAGELIST list);
WINCOMMCTRLAPI int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
WINCOMMCTRLAPI int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
WINCOMMCTRLAPI BOOL ImageList_Remove(HIMAGELIST list, int index);
WINCOMMCTRLAPI BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
WINCOMMCTRLAPI BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
WINCOMMCTRLAPI COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
WINCOMMCTRLAPI COLORREF ImageList_GetBkColor(HIMAGELIST list);
WINCOMMCTRLAPI BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
WINCOMMCTRLAPI HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// Index -1 means append for ImageList_ReplaceIcon and every image for ImageList_Remove, which is
// what these two macros rely on.
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)

// Notification code ranges.
#define NM_FIRST (0U - 0U)
// Codes count down from each range's start in unsigned arithmetic, so NM_CLICK is 0xFFFFFFFE and
// TCN_FIRST 0xFFFFFDDA; compare them against NMHDR's unsigned code.
#define NM_CLICK (NM_FIRST - 2)
#define TCN_FIRST (0U - 550U)
#define UDN_FIRST (0U - 721U)

// Up-down control.
#define UPDOWN_CLASSW L"msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSW
// Positions through the 16-bit messages stay within -32767..32767; the messages ending in 32 carry
// full ints.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
// 0U - 722, one below the up-down range's start; sent with an NMUPDOWN before the position
// changes.
#define UDN_DELTAPOS (UDN_FIRST - 1)

// hdr comes first so the notification can be read through an NMHDR pointer before its code is
// known; iDelta is the proposed change to iPos.
typedef struct _NM_UPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;

WINCOMMCTRLAPI HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id,
                                        HINSTANCE instance, HWND buddy, int upper, int lower, int pos);

// Trackbar.
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSW
// Several styles are 0 and so are the defaults (horizontal, ticks at bottom or right); TBS_TOP and
// TBS_LEFT share 0x0004, whose side depends on whether TBS_VERT is set.
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETPTICS (WM_USER + 14)
#define TBM_GETTICPOS (WM_USER + 15)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
// Scroll codes a trackbar sends with WM_HSCROLL / WM_VSCROLL.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
// Sent repeatedly while the thumb is dragged, with TB_THUMBPOSITION at release and TB_ENDTRACK
// after.
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// Tab control.
#define WC_TABCONTROLW L"SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLW
// TCS_TABS and TCS_SINGLELINE are 0, the default look; only TCS_BOTTOM and TCS_FLATBUTTONS set
// bits.
#define TCS_BOTTOM 0x0002
#define TCS_FLATBUTTONS 0x0008
#define TCS_TABS 0x0000
#define TCS_SINGLELINE 0x0000
// Bits of TCITEMW's mask naming which fields a get or set uses; TCIF_STATE brings in dwState and
// dwStateMask together.
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

// For TCM_GETITEM the caller supplies pszText as a buffer of cchTextMax characters; lParam is the
// caller's own value, kept with the tab.
typedef struct tagTCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
} TCITEMW, *LPTCITEMW;
typedef TCITEMW TCITEM;
typedef LPTCITEMW LPTCITEM;
typedef TCITEMW TC_ITEM;

// Tab messages are TCM_FIRST plus an offset, e.g. TCM_INSERTITEMW is 0x1300 + 62 = 0x133E.
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
// Either of the two bits: test flags & TCHT_ONITEM (0x0006) to know a point is on some tab.
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)
typedef struct tagTCHITTESTINFO {
  POINT pt;
  UINT flags;
} TCHITTESTINFO, *LPTCHITTESTINFO;

#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
// Sent before TCN_SELCHANGE; a nonzero reply keeps the current tab.
#define TCN_SELCHANGING (TCN_FIRST - 2)

// Toolbar buttons; the shell's menu bar is a toolbar of text buttons.
#define I_IMAGENONE (-2)
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
// Toolbar messages address buttons by idCommand, except TB_GETBUTTON, which takes an index that
// TB_COMMANDTOINDEX finds.
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETRECT (WM_USER + 51)
#define TB_GETBUTTONTEXTW (WM_USER + 75)
#define TB_GETBUTTONTEXT TB_GETBUTTONTEXTW

// fsState holds TBSTATE_ bits and fsStyle TBSTYLE_ bits, a byte each; iString is pointer-sized
// because it holds either a string pointer or a string index.
typedef struct _TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[2];
  DWORD_PTR dwData;
  INT_PTR iString;
} TBBUTTON, *LPTBBUTTON;
