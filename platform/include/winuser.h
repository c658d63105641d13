// Declarations of the winuser service.
#pragma once
#include <windef.h>

// C linkage keeps the window-system calls unmangled.
#define WINUSERAPI extern "C"

// System colours. The handheld's indices carry SYS_COLOR_INDEX_FLAG so they can
// stand where a colour is expected; GetSysColor accepts them with or without it.
#define SYS_COLOR_INDEX_FLAG 0x40000000
// The flag sits above the 24 colour bits, so RGB never produces it. COLOR_WINDOW is 0x40000005,
// and masking off SYS_COLOR_INDEX_FLAG gives the plain index 5.
#define COLOR_SCROLLBAR (0 | SYS_COLOR_INDEX_FLAG)
#define COLOR_BACKGROUND (1 | SYS_COLOR_INDEX_FLAG)
#define COLOR_ACTIVECAPTION (2 | SYS_COLOR_INDEX_FLAG)
#define COLOR_INACTIVECAPTION (3 | SYS_COLOR_INDEX_FLAG)
#define COLOR_MENU (4 | SYS_COLOR_INDEX_FLAG)
#define COLOR_WINDOW (5 | SYS_COLOR_INDEX_FLAG)
#define COLOR_WINDOWFRAME (6 | SYS_COLOR_INDEX_FLAG)
#define COLOR_MENUTEXT (7 | SYS_COLOR_INDEX_FLAG)
#define COLOR_WINDOWTEXT (8 | SYS_COLOR_INDEX_FLAG)
#define COLOR_CAPTIONTEXT (9 | SYS_COLOR_INDEX_FLAG)
#define COLOR_ACTIVEBORDER (10 | SYS_COLOR_INDEX_FLAG)
#define COLOR_INACTIVEBORDER (11 | SYS_COLOR_INDEX_FLAG)
#define COLOR_APPWORKSPACE (12 | SYS_COLOR_INDEX_FLAG)
#define COLOR_HIGHLIGHT (13 | SYS_COLOR_INDEX_FLAG)
#define COLOR_HIGHLIGHTTEXT (14 | SYS_COLOR_INDEX_FLAG)
#define COLOR_BTNFACE (15 | SYS_COLOR_INDEX_FLAG)
#define COLOR_BTNSHADOW (16 | SYS_COLOR_INDEX_FLAG)
#define COLOR_GRAYTEXT (17 | SYS_COLOR_INDEX_FLAG)
#define COLOR_BTNTEXT (18 | SYS_COLOR_INDEX_FLAG)
#define COLOR_INACTIVECAPTIONTEXT (19 | SYS_COLOR_INDEX_FLAG)
#define COLOR_BTNHIGHLIGHT (20 | SYS_COLOR_INDEX_FLAG)
#define COLOR_3DDKSHADOW (21 | SYS_COLOR_INDEX_FLAG)
#define COLOR_3DLIGHT (22 | SYS_COLOR_INDEX_FLAG)
#define COLOR_INFOTEXT (23 | SYS_COLOR_INDEX_FLAG)
#define COLOR_INFOBK (24 | SYS_COLOR_INDEX_FLAG)
#define COLOR_STATIC (25 | SYS_COLOR_INDEX_FLAG)
#define COLOR_STATICTEXT (26 | SYS_COLOR_INDEX_FLAG)
#define COLOR_GRADIENTACTIVECAPTION (27 | SYS_COLOR_INDEX_FLAG)
#define COLOR_GRADIENTINACTIVECAPTION (28 | SYS_COLOR_INDEX_FLAG)
// This is the count of plain indices 0 to 28 and carries no flag, so a loop over it yields
// unflagged indices.
#define C_SYS_COLOR_TYPES 29
// These aliases share an index with the colour they name, so each pair always reports the same
// colour.
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
extern "C" DWORD GetSysColor(int index);
extern "C" HBRUSH GetSysColorBrush(int index);

// Painting in rectangles and text in a rectangle, drawn by the graphics service.
#define DT_TOP 0x00000000
// DT_TOP and DT_LEFT are 0 and are the defaults. An & test never detects them, so test instead for
// the absence of DT_BOTTOM, DT_VCENTER, DT_RIGHT or DT_CENTER.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
// DT_CALCRECT measures without drawing and writes the needed size back into rect.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
extern "C" int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
extern "C" BOOL InvertRect(HDC dc, const RECT* rect);
extern "C" BOOL DrawFocusRect(HDC dc, const RECT* rect);
// A count of -1 means the text is null-terminated.
extern "C" int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
#define DrawText DrawTextW

// Resource types and identifiers.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// MAKEINTRESOURCEW puts a 16-bit id into a pointer's low word. MAKEINTRESOURCE(101) is the pointer
// value 101, so IS_INTRESOURCE is true for it and false for any real string above 0xFFFF.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
// The resource type numbers skip 13 and 15, so they are not a dense range.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

// Strings. With bufferMax 0, buffer receives a read-only pointer to the string.
extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
// With bufferMax 0, the string reached through buffer need not be null-terminated. Use the
// returned length instead.
#define LoadString LoadStringW

// Menus.
#define MF_INSERT 0x00000000L
// Several flags share bits. MF_CHANGE, MF_HILITE and MF_END are all 0x80; MF_APPEND and
// MF_OWNERDRAW are both 0x100; MF_DELETE, MF_USECHECKBITMAPS and MFT_RADIOCHECK are all 0x200;
// MF_REMOVE and MF_DEFAULT are both 0x1000. A flag word means what the receiving call reads it as.
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
// MF_BYCOMMAND is 0 and is the default. Add MF_BYPOSITION to treat the item argument as a
// zero-based position.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
// MF_ENABLED, MF_UNCHECKED, MF_STRING, MF_UNHILITE and MF_INSERT are all 0. An & test can never
// find them; test for the absence of their opposites.
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_END 0x00000080L
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
// MFS_GRAYED is MF_GRAYED | MF_DISABLED (3), and MFS_DISABLED is the same value.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT
extern "C" HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
extern "C" HMENU CreateMenu(void);
extern "C" HMENU CreatePopupMenu(void);
extern "C" BOOL DestroyMenu(HMENU menu);
// With MF_POPUP, idNewItem carries the submenu's HMENU cast to UINT_PTR instead of a command id.
extern "C" BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);
extern "C" BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);
// Both return the item's previous state, or -1 (0xFFFFFFFF) when there is no such item.
extern "C" BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable);
extern "C" DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check);
extern "C" UINT GetMenuState(HMENU menu, UINT id, UINT flags);
extern "C" int GetMenuStringW(HMENU menu, UINT idItem, LPWSTR string, int maxCount, UINT flags);
// position is zero-based. Items without a submenu give NULL.
extern "C" HMENU GetSubMenu(HMENU menu, int position);
extern "C" int GetMenuItemCount(HMENU menu);
extern "C" UINT GetMenuItemID(HMENU menu, int position);
#define LoadMenu LoadMenuW
#define AppendMenu AppendMenuW
#define InsertMenu InsertMenuW
#define GetMenuString GetMenuStringW

// Keyboard accelerators.
#define FVIRTKEY TRUE
// FVIRTKEY is TRUE, that is bit 0. FVIRTKEY | FCONTROL is 0x09, for a Ctrl+key entry.
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
// key is a virtual-key code when fVirt has FVIRTKEY, and a character code otherwise. cmd becomes
// the low word of the WM_COMMAND sent.
typedef struct tagACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;
extern "C" HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);
// count is the number of ACCEL entries, not bytes. A table from this call is released with
// DestroyAcceleratorTable.
extern "C" HACCEL CreateAcceleratorTableW(LPACCEL entries, int count);
extern "C" BOOL DestroyAcceleratorTable(HACCEL table);
#define LoadAccelerators LoadAcceleratorsW
#define CreateAcceleratorTable CreateAcceleratorTableW

// Icons.
#define IMAGE_BITMAP 0
// These are the values for LoadImageW's type argument.
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
// A shared image is not destroyed by the caller.
#define LR_SHARED 0x00008000
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
// DI_NORMAL is DI_MASK | DI_IMAGE (3), drawing both parts of the icon.
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
extern "C" HICON LoadIconW(HINSTANCE instance, LPCWSTR iconName);
// cx and cy of 0 take the image's own size unless LR_DEFAULTSIZE asks for the system metric size.
extern "C" HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT load);
extern "C" BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
extern "C" BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cxWidth, int cyWidth, UINT stepIfAniCur,
                           HBRUSH flickerFreeDraw, UINT flags);
extern "C" BOOL DestroyIcon(HICON icon);
#define LoadIcon LoadIconW
#define LoadImage LoadImageW

// ---------------------------------------------------------------------------
// Windows, messages, timers and dialogs: the window system (platform/user).

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Dialog procedures answer pointer-sized values (brushes for WM_CTLCOLOR*).
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
// The last argument is the tick count when the timer message was handled.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// Like MAKEINTRESOURCEW, this carries the ATOM returned by RegisterClassW in a pointer, usable as
// a class name.
#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))

// Class styles.
#define CS_VREDRAW 0x0001
// Class styles are flags ORed into WNDCLASSW.style.
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// cbWndExtra reserves bytes per window, reached through GetWindowLong with non-negative byte
// offsets. cbClsExtra does the same per class.
typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;
typedef WNDCLASSW WNDCLASS;

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// Some bits are shared: WS_GROUP equals WS_MINIMIZEBOX (0x20000) and WS_TABSTOP equals
// WS_MAXIMIZEBOX (0x10000). On child controls they mean group and tab stop; on top-level windows
// they mean the boxes.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00C00000). Test (style & WS_CAPTION) == WS_CAPTION,
// because one bit alone means only a border or a frame.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// This totals 0x00CF0000: 0xC00000 + 0x80000 + 0x40000 + 0x20000 + 0x10000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// WS_POPUPWINDOW totals 0x80880000.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// Extended styles; the last ones are the handheld's own.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
// The handheld's own extended bits fill bits 26 to 31, above the standard ones listed before them.
#define WS_EX_NOANIMATION 0x04000000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_INK 0x10000000L
#define WS_EX_ABOVESTARTUP 0x20000000L
#define WS_EX_NODRAG 0x40000000L
#define WS_EX_CAPTIONOKBTN 0x80000000L

// CW_USEDEFAULT is INT_MIN as an int, so it cannot be mistaken for an ordinary coordinate or size.
#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_DESKTOP ((HWND)0)
// These are sentinel handles for SetWindowPos's insertAfter, not real windows. HWND_TOP is 0, the
// same value as HWND_DESKTOP.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// The fields run in reverse of CreateWindowExW's arguments (cy, cx, y, x and so on).
// lpCreateParams is that call's param argument.
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
typedef CREATESTRUCTW CREATESTRUCT;
typedef LPCREATESTRUCTW LPCREATESTRUCT;

// WM_WINDOWPOSCHANGING passes this in lParam; changing x, y, cx, cy or flags there alters the move
// before it happens.
typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

// pt is in screen coordinates; time is a tick count of the kind GetMessageTime gives.
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *PMSG, *LPMSG;
// Keyboard accelerator tables (declared with the resources above): sends
// WM_COMMAND (high word 1) to `window` and answers nonzero when the key
// message matches an entry.
extern "C" int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message);
// In a message loop this comes before TranslateMessage and DispatchMessage. When it returns
// nonzero, skip both for that message.
#define TranslateAccelerator TranslateAcceleratorW

// rcPaint bounds the area to repaint. Drawing outside it is clipped away.
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// Every WM_NOTIFY structure starts with NMHDR, so lParam can always be read as LPNMHDR first and
// cast further once code is known.
typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;

// Messages.
#define WM_NULL 0x0000
// Message numbers are not contiguous; the gaps are values this header does not name.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// WM_QUIT is never sent to a window procedure. GetMessageW returns 0 when it draws it from the
// queue.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
// WM_WININICHANGE is the same message as WM_SETTINGCHANGE.
#define WM_WININICHANGE WM_SETTINGCHANGE
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_COMPAREITEM 0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// WM_KEYFIRST to WM_KEYLAST is a range filter for GetMessageW and PeekMessageW. It also covers
// 0x0107 and 0x0108, which have no names here.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
// The low word of wParam is the id. The high word is the notification code, 0 for a menu and 1 for
// an accelerator. lParam is the control's handle, or 0 for menus and accelerators.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// wParam is the timer id passed to SetTimer.
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
// wParam is the control's HDC and lParam its HWND. The answer is a brush, which a dialog procedure
// returns as its INT_PTR.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
// lParam holds client coordinates, read with GET_X_LPARAM and GET_Y_LPARAM. wParam holds the MK_
// flags.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MOUSELAST 0x0209
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
// Class-private messages start at WM_USER; the DM_ messages below use WM_USER and WM_USER + 1.
// Messages from WM_APP up belong to the application as a whole.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Scroll codes of WM_HSCROLL / WM_VSCROLL (low word of wParam).
#define SB_LINEUP 0
// Paired codes share values, horizontal and vertical alike, so one switch handles both bars.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// For these two codes the high word of wParam is the thumb position, so it holds only 16 bits.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// This is the low word of WM_ACTIVATE's wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// This is WM_SIZE's wParam. lParam packs the width in its low word and the height in its high
// word.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// MK_ flags are ORed into mouse messages' wParam.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
// WM_NCHITTEST returns these. HTTRANSPARENT passes the hit to the window beneath.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1

// The cast through short sign-extends. For lParam 0x0014FFF6, x is -10 and y is 20, whereas LOWORD
// alone would give 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// Virtual keys.
#define VK_LBUTTON 0x01
// Letters and digits have no macros; their virtual keys are the characters 'A' to 'Z' and '0' to
// '9'. VK_MENU is the Alt key.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// Function keys are consecutive, so VK_F1 + n is the key F(n + 1). VK_F4 below is VK_F1 + 3.
#define VK_F1 0x70

// Classes.
WINUSERAPI ATOM RegisterClassW(const WNDCLASSW* windowClass);
// A class that still has windows cannot be unregistered.
WINUSERAPI BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
WINUSERAPI BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW windowClass);
WINUSERAPI int GetClassNameW(HWND window, LPWSTR className, int count);
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define GetClassInfo GetClassInfoW
#define GetClassName GetClassNameW

// Windows.
WINUSERAPI HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// CreateWindowW is CreateWindowExW with exStyle 0; its arguments follow in the same order.
#define CreateWindowW(c, n, s, x, y, w, h, p, m, i, a) CreateWindowExW(0, c, n, s, x, y, w, h, p, m, i, a)
#define CreateWindowEx CreateWindowExW
#define CreateWindow CreateWindowW
WINUSERAPI BOOL DestroyWindow(HWND window);
WINUSERAPI BOOL IsWindow(HWND window);
WINUSERAPI BOOL IsWindowVisible(HWND window);
WINUSERAPI BOOL IsWindowEnabled(HWND window);
WINUSERAPI BOOL EnableWindow(HWND window, BOOL enable);
WINUSERAPI BOOL IsChild(HWND parent, HWND window);
WINUSERAPI HWND GetParent(HWND window);
// These are GetWindow's relation values. GW_CHILD gives the first child in z-order.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
WINUSERAPI HWND GetWindow(HWND window, UINT relation);
// A NULL className or windowName matches any.
WINUSERAPI HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
#define FindWindow FindWindowW
WINUSERAPI HWND WindowFromPoint(POINT point);
WINUSERAPI HWND ChildWindowFromPoint(HWND parent, POINT point);

#define SW_HIDE 0
// Several SW_ commands share values: SW_SHOWNORMAL equals SW_NORMAL and SW_SHOWMAXIMIZED equals
// SW_MAXIMIZE.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
WINUSERAPI BOOL ShowWindow(HWND window, int command);
WINUSERAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER changes none of the geometry, which leaves a call useful
// only for the frame or show flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
// These are aliases with the same bits as SWP_FRAMECHANGED and SWP_NOOWNERZORDER.
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
// The sizes are ignored with SWP_NOSIZE and the position with SWP_NOMOVE. insertAfter is ignored
// with SWP_NOZORDER.
WINUSERAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
WINUSERAPI BOOL BringWindowToTop(HWND window);
// The client rectangle always has left and top 0, so right and bottom are its width and height.
WINUSERAPI BOOL GetClientRect(HWND window, LPRECT rect);
WINUSERAPI BOOL GetWindowRect(HWND window, LPRECT rect);
WINUSERAPI BOOL ClientToScreen(HWND window, LPPOINT point);
WINUSERAPI BOOL ScreenToClient(HWND window, LPPOINT point);
// A NULL from or to means the screen. count is a number of POINTs, and a RECT can be passed as 2.
WINUSERAPI int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The window rectangle that gives a wanted client rectangle with this style.
WINUSERAPI BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// This is the same as AdjustWindowRect with the extended style taken into account.
WINUSERAPI BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// Window text and data. The offsets of extra window bytes and the DWL_*
// slots are the handheld's; the *Ptr forms carry pointers on this host.
WINUSERAPI BOOL SetWindowTextW(HWND window, LPCWSTR text);
// count includes the terminator. Text that is too long is cut to count - 1 characters.
WINUSERAPI int GetWindowTextW(HWND window, LPWSTR text, int count);
WINUSERAPI int GetWindowTextLengthW(HWND window);
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
// Negative indices name system slots. Non-negative ones are byte offsets into the window's
// cbWndExtra bytes.
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_HINSTANCE GWL_HINSTANCE
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA
// A dialog procedure answers a message by storing its result with SetWindowLongPtr(dialog,
// DWLP_MSGRESULT, value) and then returning TRUE.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#define DWLP_MSGRESULT DWL_MSGRESULT
#define DWLP_DLGPROC DWL_DLGPROC
#define DWLP_USER DWL_USER
// The LONG forms are 32 bits here. Storing a pointer through them keeps only its low half on a
// 64-bit host.
WINUSERAPI LONG GetWindowLongW(HWND window, int index);
WINUSERAPI LONG SetWindowLongW(HWND window, int index, LONG value);
WINUSERAPI LONG_PTR GetWindowLongPtrW(HWND window, int index);
WINUSERAPI LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW

// Messages and the message loop.
WINUSERAPI LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// When subclassing, keep the old procedure returned by SetWindowLongPtr(window, GWLP_WNDPROC, ...)
// and hand unhandled messages on through CallWindowProcW.
WINUSERAPI LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessageW runs the target's procedure and returns its LRESULT. PostMessageW only queues the
// message and returns whether that succeeded.
WINUSERAPI LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINUSERAPI BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008
#define SMTO_ERRORONEXIT 0x0020
// result receives the target's answer. The return is 0 when the call fails or times out.
WINUSERAPI LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                       UINT timeout, PDWORD_PTR result);
WINUSERAPI void PostQuitMessage(int exitCode);
// Besides nonzero, the return is 0 on WM_QUIT and -1 on error, so a loop condition of "> 0" ends
// on both.
WINUSERAPI BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
// Without PM_REMOVE the message stays in the queue and GetMessageW will see it again.
WINUSERAPI BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
WINUSERAPI BOOL TranslateMessage(const MSG* msg);
WINUSERAPI LRESULT DispatchMessageW(const MSG* msg);
// The position packs screen coordinates in the two words; read them with GET_X_LPARAM and
// GET_Y_LPARAM.
WINUSERAPI DWORD GetMessagePos(void);
WINUSERAPI LONG GetMessageTime(void);
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define SendMessage SendMessageW
#define SendMessageTimeout SendMessageTimeoutW
#define PostMessage PostMessageW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW

// Timers.
WINUSERAPI UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
WINUSERAPI BOOL KillTimer(HWND window, UINT_PTR id);

// Painting.
WINUSERAPI BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
WINUSERAPI BOOL ValidateRect(HWND window, const RECT* rect);
WINUSERAPI BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
WINUSERAPI BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
WINUSERAPI BOOL ValidateRgn(HWND window, HRGN region);
WINUSERAPI int GetUpdateRgn(HWND window, HRGN region, BOOL erase);
WINUSERAPI BOOL UpdateWindow(HWND window);
// Only in WM_PAINT; each BeginPaint needs its EndPaint, which validates the painted area.
WINUSERAPI HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
WINUSERAPI BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// Each GetDC, GetWindowDC or GetDCEx context is handed back with ReleaseDC, not DeleteDC.
WINUSERAPI HDC GetDC(HWND window);
WINUSERAPI HDC GetWindowDC(HWND window);
WINUSERAPI int ReleaseDC(HWND window, HDC dc);
// DCX_ values are flags ORed into GetDCEx's flags argument.
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_VALIDATE 0x00200000L
WINUSERAPI HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
// RDW_ values are flags ORed together for RedrawWindow.
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
// With both update and region NULL, the whole client area is affected.
WINUSERAPI BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags);

// The caret: one per thread, owned by the window that created it.
WINUSERAPI BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
// DestroyCaret takes no window, because the caret belongs to the thread. Create it on WM_SETFOCUS
// and destroy it on WM_KILLFOCUS.
WINUSERAPI BOOL DestroyCaret(void);
WINUSERAPI BOOL HideCaret(HWND window);
WINUSERAPI BOOL ShowCaret(HWND window);
WINUSERAPI BOOL SetCaretPos(int x, int y);
WINUSERAPI BOOL GetCaretPos(LPPOINT point);
WINUSERAPI UINT GetCaretBlinkTime(void);
WINUSERAPI BOOL SetCaretBlinkTime(UINT milliseconds);

// Scroll bars of windows (WS_HSCROLL, WS_VSCROLL) and scroll-bar controls.
#define SB_HORZ 0
// These select a bar. SB_CTL means the window argument is a scroll-bar control itself. They share
// values with the scroll codes above but go in a different argument.
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
// fMask says which SCROLLINFO fields are read or written.
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// SIF_ALL is 0x17 and does not include SIF_DISABLENOSCROLL.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
// cbSize is sizeof(SCROLLINFO). nMax is inclusive, so the highest position is nMax - nPage + 1:
// with nMin 0, nMax 99 and nPage 10 it is 90.
typedef struct tagSCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
WINUSERAPI int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
WINUSERAPI BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// SetScrollPos returns the previous position.
WINUSERAPI int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
WINUSERAPI int GetScrollPos(HWND window, int bar);
WINUSERAPI BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
WINUSERAPI BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos);

// The "ScrollBar" control (SB_CTL): its styles and messages.
#define SBS_HORZ 0x0000L
// SBS_HORZ is 0, so a control without SBS_VERT is horizontal.
#define SBS_VERT 0x0001L
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// The clipboard, one for the whole device.
#define CF_TEXT 1
// CF_UNICODETEXT carries WCHAR text ending in a null character.
#define CF_UNICODETEXT 13
// Each OpenClipboard that succeeds needs a CloseClipboard, because only one window can hold the
// clipboard open at a time.
WINUSERAPI BOOL OpenClipboard(HWND owner);
WINUSERAPI BOOL CloseClipboard(void);
WINUSERAPI BOOL EmptyClipboard(void);
WINUSERAPI HANDLE SetClipboardData(UINT format, HANDLE data);
WINUSERAPI HANDLE GetClipboardData(UINT format);
WINUSERAPI BOOL IsClipboardFormatAvailable(UINT format);
WINUSERAPI HWND GetClipboardOwner(void);

// Focus, activation, capture, keyboard state.
WINUSERAPI HWND SetFocus(HWND window);
// GetFocus gives NULL when no window of this thread has the focus.
WINUSERAPI HWND GetFocus(void);
WINUSERAPI HWND SetActiveWindow(HWND window);
WINUSERAPI HWND GetActiveWindow(void);
WINUSERAPI HWND GetForegroundWindow(void);
WINUSERAPI BOOL SetForegroundWindow(HWND window);
WINUSERAPI HWND SetCapture(HWND window);
WINUSERAPI BOOL ReleaseCapture(void);
WINUSERAPI HWND GetCapture(void);
// A negative result (bit 15 set) means the key is down; bit 0 means toggled. Test
// GetKeyState(VK_SHIFT) < 0.
WINUSERAPI SHORT GetKeyState(int virtualKey);
// This reads the key's state at the moment of the call, not its state when the current message was
// queued.
WINUSERAPI SHORT GetAsyncKeyState(int virtualKey);

// Metrics.
#define SM_CXSCREEN 0
// The indices are not in numeric order (11, 12 and 15 follow 20 and 21), so pass each by name.
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CYMENU 15
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXEDGE 45
#define SM_CYEDGE 46
// The fixed-frame indices are aliases of the dialog-frame ones.
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
WINUSERAPI int GetSystemMetrics(int index);

// Rectangles.
WINUSERAPI BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
// Right and bottom are exclusive. A rectangle is empty when right <= left or bottom <= top.
WINUSERAPI BOOL SetRectEmpty(LPRECT rect);
WINUSERAPI BOOL CopyRect(LPRECT dest, const RECT* source);
WINUSERAPI BOOL InflateRect(LPRECT rect, int dx, int dy);
WINUSERAPI BOOL OffsetRect(LPRECT rect, int dx, int dy);
WINUSERAPI BOOL IsRectEmpty(const RECT* rect);
WINUSERAPI BOOL PtInRect(const RECT* rect, POINT point);
// When a and b do not overlap, IntersectRect returns FALSE and leaves dest empty.
WINUSERAPI BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
WINUSERAPI BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);
WINUSERAPI BOOL EqualRect(const RECT* a, const RECT* b);

// Controls by identifier.
WINUSERAPI HWND GetDlgItem(HWND dialog, int id);
// GetDlgCtrlID returns the id that GetDlgItem looks up.
WINUSERAPI int GetDlgCtrlID(HWND control);
WINUSERAPI LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
WINUSERAPI BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
WINUSERAPI UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int count);
// translated receives FALSE when the text is not a number, which tells that case apart from a real
// 0.
WINUSERAPI BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
WINUSERAPI UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
#define SendDlgItemMessage SendDlgItemMessageW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW

// Dialogs.
#define IDOK 1
// These ids are both MessageBox results and standard control ids. Enter and Esc in a dialog send
// WM_COMMAND with IDOK and IDCANCEL.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
// WM_GETDLGCODE returns these. DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same value, 4.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID) when there is a default button. Check the high
// word before using the low word.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
// Call this for modeless dialogs in the message loop. Nonzero means it handled the message, which
// must then not be dispatched again.
WINUSERAPI BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
WINUSERAPI HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
WINUSERAPI HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
#define IsDialogMessage IsDialogMessageW

// Dialog templates (2-byte packed, as in resources) and dialog boxes.
#define DS_ABSALIGN 0x01L
// DS_ styles go into DLGTEMPLATE.style along with the WS_ bits.
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// DS_SHELLFONT is 0x48, DS_SETFONT | DS_FIXEDSYS.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
#pragma pack(push, 2)
// With 2-byte packing, sizeof is 18 (4 + 4 + 2 + 4 * 2) and has no padding. cdit is the number of
// DLGITEMTEMPLATE entries that follow.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEW;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEW;
typedef LPCDLGTEMPLATEW LPCDLGTEMPLATE;
// Also 18 bytes with 2-byte packing. x, y, cx and cy are in dialog units, not pixels.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE, *LPDLGITEMTEMPLATEW;
#pragma pack(pop)
// WC_DIALOG is a MAKEINTATOM class name, a small integer carried in a pointer rather than a
// string.
#define WC_DIALOG MAKEINTATOM(0x8002)

// The Create forms return the modeless window at once. The DialogBox forms block and return the
// value given to EndDialog. param arrives as WM_INITDIALOG's lParam.
WINUSERAPI HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param);
WINUSERAPI HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                           DLGPROC proc, LPARAM param);
WINUSERAPI INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                                   LPARAM param);
WINUSERAPI INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                           DLGPROC proc, LPARAM param);
// EndDialog's result becomes DialogBoxParamW's return value.
WINUSERAPI BOOL EndDialog(HWND dialog, INT_PTR result);
WINUSERAPI LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The horizontal base is in the low word and the vertical in the high word. Pixels are x * baseX /
// 4 and y * baseY / 8; MapDialogRect does this for a dialog.
WINUSERAPI LONG GetDialogBaseUnits(void);
WINUSERAPI BOOL MapDialogRect(HWND dialog, LPRECT rect);
// These forms pass param 0.
#define CreateDialogW(i, t, p, f) CreateDialogParamW(i, t, p, f, 0)
#define CreateDialogIndirectW(i, t, p, f) CreateDialogIndirectParamW(i, t, p, f, 0)
#define DialogBoxW(i, t, o, f) DialogBoxParamW(i, t, o, f, 0)
#define DialogBoxIndirectW(i, t, o, f) DialogBoxIndirectParamW(i, t, o, f, 0)
#define CreateDialogParam CreateDialogParamW
#define CreateDialogIndirectParam CreateDialogIndirectParamW
#define DialogBoxParam DialogBoxParamW
#define DialogBoxIndirectParam DialogBoxIndirectParamW
#define CreateDialog CreateDialogW
#define CreateDialogIndirect CreateDialogIndirectW
#define DialogBox DialogBoxW
#define DialogBoxIndirect DialogBoxIndirectW
#define DefDlgProc DefDlgProcW

// Standard controls: static, button, edit, list box, combo box, pop-up menus.
#define VK_F4 0x73

// SS_LEFT, SS_CENTER, SS_RIGHT and SS_LEFTNOWORDWRAP (0xC) are values of one field, not flags.
// Compare them under a mask rather than testing with &.
#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_RIGHT 0x0002L
#define SS_LEFTNOWORDWRAP 0x000CL
#define SS_NOPREFIX 0x0080L
#define SS_NOTIFY 0x0100L
#define SS_CENTERIMAGE 0x0200L
#define STN_CLICKED 0

// The type is the low four bits. Test (style & BS_TYPEMASK) == BS_AUTOCHECKBOX, because
// BS_AUTOCHECKBOX (3) & BS_CHECKBOX (2) is already nonzero.
#define BS_PUSHBUTTON 0x0000L
#define BS_DEFPUSHBUTTON 0x0001L
#define BS_CHECKBOX 0x0002L
#define BS_AUTOCHECKBOX 0x0003L
#define BS_RADIOBUTTON 0x0004L
#define BS_3STATE 0x0005L
#define BS_AUTO3STATE 0x0006L
#define BS_GROUPBOX 0x0007L
#define BS_AUTORADIOBUTTON 0x0009L
#define BS_OWNERDRAW 0x000BL
#define BS_TYPEMASK 0x000FL
#define BS_LEFTTEXT 0x0020L
#define BS_PUSHLIKE 0x1000L
#define BS_MULTILINE 0x2000L
#define BS_NOTIFY 0x4000L
// BM_GETCHECK and BM_SETCHECK use the BST_ values below.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// BST_INDETERMINATE applies only to the three-state styles.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
// These notifications arrive in the high word of the parent's WM_COMMAND wParam. BN_PUSHED,
// BN_UNPUSHED and BN_DBLCLK are aliases.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
extern "C" BOOL CheckDlgButton(HWND dialog, int id, UINT check);
extern "C" UINT IsDlgButtonChecked(HWND dialog, int id);
// The button with id check is checked and every other id from first to last is cleared.
extern "C" BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ES_LEFT is 0, the default alignment.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
// EM_GETSEL stores the start and end through wParam and lParam when they are not NULL, and also
// packs them into its result.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
// EM_SETLIMITTEXT is the same message as EM_LIMITTEXT.
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7
// Edit notifications reach the parent in WM_COMMAND's high word.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// LBS_ values are style flags. LBS_NODATA goes with the owner-drawn fixed style.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
// LB_ERR (-1) and LB_ERRSPACE (-2) come back through an LRESULT, so compare the result signed.
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
// The return is the new item's index, which under LBS_SORT need not be the last one.
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_GETHORIZONTALEXTENT 0x0193
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_ITEMFROMPOINT 0x01A9
#define LB_GETLISTBOXINFO 0x01B2
// In WM_COMMAND's 16-bit high word, -2 reads as 0xFFFE. Sign-extend it before comparing with
// LBN_ERRSPACE.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// CBS_DROPDOWNLIST (3) is CBS_SIMPLE | CBS_DROPDOWN. Test the low two bits as one value, not with
// &.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
// CB_ERR and CB_ERRSPACE have the same values as the LB_ results.
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_GETCOMBOBOXINFO 0x0164
// CBN_ERRSPACE is -1, unlike LBN_ERRSPACE (-2).
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// Owner-drawn list and combo boxes: the parent measures and draws the items.
#define ODT_MENU 1
// CtlType tells which kind of control a WM_MEASUREITEM or WM_DRAWITEM is about.
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
// itemAction says why the item is drawn: entirely, or only for a change of selection or focus.
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
// itemState holds these flags; ODS_COMBOBOXEDIT marks the combo box's own selection field.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000
// The parent fills itemHeight, and itemWidth for menus, before returning from WM_MEASUREITEM.
typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *PMEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;
// itemID can be (UINT)-1 for an empty list box that still draws its focus. Check it before using
// it as an index.
typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *PDRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

// What a list box or combo box shows of its parts.
#define STATE_SYSTEM_PRESSED 0x00000008
// These bits appear in COMBOBOXINFO.stateButton.
#define STATE_SYSTEM_INVISIBLE 0x00008000
// cbSize is sizeof(COMBOBOXINFO) before GetComboBoxInfo is called.
typedef struct tagCOMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;
  RECT rcButton;
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;
} COMBOBOXINFO, *PCOMBOBOXINFO, *LPCOMBOBOXINFO;
WINUSERAPI BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);
WINUSERAPI DWORD GetListBoxInfo(HWND list);

// TPM_LEFTALIGN, TPM_TOPALIGN and TPM_HORIZONTAL are 0 and are the defaults.
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
// With TPM_RETURNCMD the chosen id is returned instead of sent as WM_COMMAND, and 0 means nothing
// was chosen.
#define TPM_RETURNCMD 0x0100L
// cbSize is sizeof(TPMPARAMS). The menu avoids covering rcExclude.
typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;
extern "C" BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
// An open pop-up menu's window answers which menu it shows; its entries'
// rectangles are on screen while it is open.
#define MN_GETHMENU 0x01E1
// item is a zero-based position in menu.
extern "C" BOOL GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect);

// Message boxes.
#define MB_OK 0x00000000L
// The button set is in the low nibble (MB_TYPEMASK), the icon in 0xF0 and the default button in
// 0xF00. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_APPLMODAL 0x00000000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
// The return is one of the ID values above, such as IDYES or IDCANCEL.
WINUSERAPI int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
#define MessageBox MessageBoxW
