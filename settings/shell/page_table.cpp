// The page table, page creation and the moves between pages.
#include <windows.h>
#include <aygshell.h>
#include <commctrl.h>

#include "custom_controls.h"
#include "page_lists.h"
#include "page_table.h"
#include "pages.h"
#include "resource.h"
#include "settings.h"
#include "wizard.h"

// Each page's controls drawn in TitleFont, each list ending with 0; SetBoldControls walks one when
// its page is created.
static const int CalendarBold[] = {IDC_CALENDAR_TITLE, IDC_CALENDAR_SCROLL_LABEL, 0};
static const int TasksBold[] = {IDC_TASKS_TITLE, 0};
static const int ContactsBold[] = {IDC_CONTACTS_TITLE, 0};
static const int DialingBold[] = {IDC_DIALING_TITLE, 0};
static const int NotesBold[] = {IDC_NOTES_TITLE, IDC_NOTES_NEW_LABEL, IDC_NOTES_VIEW_LABEL, 0};
static const int GlobalsBold[] = {IDC_GLOBALS_TITLE, IDC_GLOBALS_TABS_LABEL, IDC_GLOBALS_MINIMIZE_LABEL, 0};
static const int GeneralBold[] = {IDC_GENERAL_TITLE, IDC_GENERAL_TIME_LABEL, IDC_GENERAL_CATCOLOR_LABEL, 0};
static const int FontsBold[] = {IDC_FONTS_TITLE, 0};
static const int PagingBold[] = {IDC_PAGING_TITLE, 0};
static const int TabsBold[] = {IDC_TABS_TITLE, 0};
static const int ContactOrderBold[] = {IDC_CONTACTORDER_TITLE, 0};
static const int ColorsBold[] = {IDC_COLORS_TITLE, 0};
static const int MiscBold[] = {IDC_MISC_TITLE, 0};

// Indexed by PAGE_INDEX, and this order is also the order of the tabs and of the Pages menu; every
// window starts NULL and CreatePage fills it.
PAGE PageTable[PAGE_TOTAL] = {
    {IDS_PAGE_CALENDAR, IDD_CALENDAR, CalendarBold, NULL},
    {IDS_PAGE_TASKS, IDD_TASKS, TasksBold, NULL},
    {IDS_PAGE_CONTACTS, IDD_CONTACTS, ContactsBold, NULL},
    {IDS_PAGE_DIALING, IDD_DIALING, DialingBold, NULL},
    {IDS_PAGE_NOTES, IDD_NOTES, NotesBold, NULL},
    {IDS_PAGE_GLOBALS, IDD_GLOBALS, GlobalsBold, NULL},
    {IDS_PAGE_GENERAL, IDD_GENERAL, GeneralBold, NULL},
    {IDS_PAGE_FONTS, IDD_FONTS, FontsBold, NULL},
    {IDS_PAGE_PAGING, IDD_PAGING, PagingBold, NULL},
    {IDS_PAGE_TABS, IDD_TABS, TabsBold, NULL},
    {IDS_PAGE_CONTACTORDER, IDD_CONTACTORDER, ContactOrderBold, NULL},
    {IDS_PAGE_COLORS, IDD_COLORS, ColorsBold, NULL},
    {IDS_PAGE_MISC, IDD_MISC, MiscBold, NULL},
};

// Starts at all pages; PrepareFirstPage cuts it to WIZARD_PAGE_COUNT in wizard mode, so Next stops
// at the seventh page.
int PageCount = PAGE_TOTAL;
// Index into PageTable of the page on show.
int CurrentPage = 0;
HWND TabControl;
HWND PageParent;
RECT PageRect;
HFONT TitleFont;

#define LABEL_CAPACITY 100

// NULL for an index out of range, a page not yet created, or one whose creation failed.
HWND PageWindow(int page) { return page >= 0 && page < PAGE_TOTAL ? PageTable[page].window : NULL; }

// Does nothing before the menu bar exists; a true low word in TB_HIDEBUTTON hides the button.
static void ShowButton(UINT command, bool show) {
  if (MenuBar) SendMessageW(MenuBar, TB_HIDEBUTTON, command, MAKELONG(!show, 0));
}

// Wizard mode hides Back and the Pages menu; tabbed mode hides Next and Back and gives the Pages
// submenu one item per page. Answers NULL when the shell makes no bar.
HWND CreateMenuBar(HWND wizard) {
  SHMENUBARINFO info = {};
  info.cbSize = sizeof(info);
  info.hwndParent = wizard;
  info.nToolBarId = IDR_MENUBAR;
  info.hInstRes = Instance;
  if (!SHCreateMenuBar(&info)) return NULL;
  HWND bar = info.hwndMB;

  if (WizardMode) {
    SendMessageW(bar, TB_HIDEBUTTON, IDM_PAGES, MAKELONG(TRUE, 0));
    SendMessageW(bar, TB_HIDEBUTTON, IDM_BACK, MAKELONG(TRUE, 0));
    return bar;
  }
  SendMessageW(bar, TB_HIDEBUTTON, IDM_NEXT, MAKELONG(TRUE, 0));
  SendMessageW(bar, TB_HIDEBUTTON, IDM_BACK, MAKELONG(TRUE, 0));
  for (int i = 0; i < PageCount; ++i) {
    WCHAR label[LABEL_CAPACITY];
    LoadStringW(Instance, PageTable[i].label, label, LABEL_CAPACITY);
    HMENU pages = (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_PAGES);
    AppendMenuW(pages, MF_STRING, IDM_PAGE_FIRST + i, label);
  }
  return bar;
}

// The tab row along the bottom of the main window; the pages live inside it,
// above the tabs.
static void CreateTabControl(HWND wizard, int width, int height) {
  // Starts at x -3, y -1 and is 4 pixels wider than the client area, so its border falls outside
  // it; its height leaves 24 pixels free at the bottom.
  TabControl = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TCS_BOTTOM, -3, -1,
                               width + 4, height - 24, wizard, NULL, Instance, NULL);
  SendMessageW(TabControl, CCM_SETVERSION, 0x020C, 0);
  for (int i = 0; i < PAGE_TOTAL; ++i) {
    WCHAR label[LABEL_CAPACITY];
    LoadStringW(Instance, PageTable[i].label, label, LABEL_CAPACITY);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    item.cchTextMax = LABEL_CAPACITY;
    SendMessageW(TabControl, TCM_INSERTITEMW, i, (LPARAM)&item);
  }
  // PageRect began as the client area: 26 pixels come off, then one tab's height plus 2. With a
  // 320-pixel client and 20-pixel tabs, pages get 320 - 26 - 22 = 272.
  PageRect.bottom -= 26;
  // Pages become children of the tab control, so PageRect is in its coordinates.
  PageParent = TabControl;
  RECT tab;
  SendMessageW(TabControl, TCM_GETITEMRECT, 0, (LPARAM)&tab);
  PageRect.bottom -= tab.bottom - tab.top + 2;
}

// What page 0's creation does for the whole wizard, before the page itself.
static void PrepareFirstPage(HWND wizard) {
  // The custom classes must exist before any page template that uses them is created.
  RegisterCustomControls(Instance);
  // Wizard-mode pages fill the whole client area; in tabbed mode CreateTabControl then shrinks it.
  GetClientRect(wizard, &PageRect);
  if (WizardMode) {
    PageParent = wizard;
    PageCount = WIZARD_PAGE_COUNT;
  } else {
    CreateTabControl(wizard, PageRect.right, PageRect.bottom);
  }
}

// Shows the system's text for the last error, with no owner or caption, and ends the message loop
// with exit code 1; callers set the last error first.
static void ReportFirstPageFailure() {
  WCHAR text[256] = L"";
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, GetLastError(),
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, ARRAYSIZE(text), NULL);
  MessageBoxW(NULL, text, L"", MB_OK);
  PostQuitMessage(1);
}

// Creates the page as a modeless dialog child of PageParent, run by PageProc; NULL when the
// template is missing or fails to load.
static HWND CreatePageDialog(int page) {
  HRSRC resource = FindResourceW(Instance, MAKEINTRESOURCEW(PageTable[page].dialog), RT_DIALOG);
  if (!resource) return NULL;
  HGLOBAL loaded = LoadResource(Instance, resource);
  if (!loaded) return NULL;
  return CreateDialogIndirectParamW(Instance, (LPCDLGTEMPLATEW)LockResource(loaded), PageParent, PageProc, 0);
}

// A bold copy of the font page 0's title already has, shared by every page; when that font is
// missing or unreadable, TitleFont stays NULL.
static void MakeTitleFont(HWND firstPage) {
  HFONT font = (HFONT)SendDlgItemMessageW(firstPage, IDC_CALENDAR_TITLE, WM_GETFONT, 0, 0);
  LOGFONTW description;
  if (font && GetObjectW(font, sizeof(description), &description)) {
    description.lfWeight = FW_BOLD;
    TitleFont = CreateFontIndirectW(&description);
  }
}

// Uses TitleFont, which MakeTitleFont has made on page 0 before any later page exists.
static void SetBoldControls(HWND window, int page) {
  for (const int* id = PageTable[page].bold; *id; ++id)
    SendDlgItemMessageW(window, *id, WM_SETFONT, (WPARAM)TitleFont, FALSE);
}

// Raises a window in z-order without moving or sizing it.
static void BringToTop(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Order matters: PrepareFirstPage sets PageRect and PageParent before the dialog exists, the lists
// are filled before InitPageControls sets values in them, and the title font exists before bold
// controls take it.
HWND CreatePage(HWND wizard, int page) {
  if (page == 0) PrepareFirstPage(wizard);

  HWND window = CreatePageDialog(page);
  // Stored even when NULL, so a failed page reads as not created and the next move to it tries
  // again.
  PageTable[page].window = window;
  if (!window) {
    // Only page 0's failure ends the program; a later page just stays uncreated.
    if (page == 0) ReportFirstPageFailure();
    return NULL;
  }
  MoveWindow(window, PageRect.left, PageRect.top, PageRect.right - PageRect.left, PageRect.bottom - PageRect.top,
             TRUE);
  FillPageLists(window, page);
  if (page == 0) MakeTitleFont(window);
  SetBoldControls(window, page);
  // Page 0 is shown at once, then the tab control and menu bar are raised to the top of z-order.
  if (page == 0) {
    ShowWindow(window, SW_SHOW);
    if (TabControl) BringToTop(TabControl);
    if (MenuBar) BringToTop(MenuBar);
    // Defaults shown in place of preferences the store could not give would
    // be saved over them at Finish: the wizard says so and ends instead.
    if (LONG failure = LoadSettings()) {
      // Returns before InitPageControls, so no control is filled from a model that failed to load;
      // the quit already posted ends the wizard.
      SetLastError((DWORD)failure);
      ReportFirstPageFailure();
      return window;
    }
  }
  // Reached for page 0 only after a successful load.
  InitPageControls(page);
  BringToTop(window);
  return window;
}

// Pages not yet created are skipped.
static void ShowPage(int page, int show) {
  if (PageTable[page].window) ShowWindow(PageTable[page].window, show);
}

// A page that cannot be created leaves nothing on show; the next move to it
// tries again.
static void StepTo(HWND wizard, int page) {
  // CurrentPage moves even when creation fails; the old page is then hidden and the new one shown
  // if it exists.
  int previous = CurrentPage;
  CurrentPage = page;
  if (!PageTable[page].window) CreatePage(wizard, page);
  ShowPage(previous, SW_HIDE);
  ShowPage(page, SW_SHOW);
}

// With PageCount 7, stepping from 5 to 6 hides Next, and stepping from 0 to 1 brings Back.
void OnNext(HWND wizard) {
  if (CurrentPage == PageCount - 1) return;
  StepTo(wizard, CurrentPage + 1);
  if (CurrentPage == PageCount - 1) ShowButton(IDM_NEXT, false);
  if (CurrentPage == 1) ShowButton(IDM_BACK, true);
}

// The mirror of OnNext: reaching page 0 hides Back, and leaving the last page, PageCount - 2 after
// the step, shows Next again.
void OnBack(HWND wizard) {
  if (CurrentPage == 0) return;
  StepTo(wizard, CurrentPage - 1);
  if (CurrentPage == 0) ShowButton(IDM_BACK, false);
  if (CurrentPage == PageCount - 2) ShowButton(IDM_NEXT, true);
}

void OnTabNotify(HWND wizard, const NMHDR* header) {
  // Only the tab control's selection change in tabbed mode counts; any other notification, or any
  // in wizard mode, is ignored.
  if (WizardMode || !header || header->hwndFrom != TabControl || header->code != (UINT)TCN_SELCHANGE) return;
  ShowPage(CurrentPage, SW_HIDE);
  int selected = (int)SendMessageW(TabControl, TCM_GETCURSEL, 0, 0);
  // With no selection, -1, the page just hidden is shown again.
  if (selected >= 0) CurrentPage = selected;
  if (!PageTable[CurrentPage].window) CreatePage(wizard, CurrentPage);
  ShowPage(CurrentPage, SW_SHOW);
}

// TCM_SETCURSEL sends no TCN_SELCHANGE itself, so the notification the tab control would send is
// sent to the main window, and OnTabNotify makes the switch.
void OnChoosePage(HWND wizard, int page) {
  SendMessageW(TabControl, TCM_SETCURSEL, page, 0);
  NMHDR header = {};
  header.hwndFrom = TabControl;
  header.idFrom = 0;
  header.code = (UINT)TCN_SELCHANGE;
  SendMessageW(wizard, WM_NOTIFY, 0, (LPARAM)&header);
}
