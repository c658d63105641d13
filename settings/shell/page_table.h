// The thirteen pages, created on first showing, and the ways between them.
#pragma once
#include <windows.h>

#include "pages.h"

#define WIZARD_PAGE_COUNT 7

struct PAGE {
  UINT label;           // string id of the tab and "Pages" menu label
  UINT dialog;          // page template
  const int* bold;      // controls shown in TitleFont, ending with 0
  HWND window;          // none until the page is first shown
};

extern PAGE PageTable[PAGE_TOTAL];
extern int PageCount;     // 7 in wizard mode once page 0 exists
extern int CurrentPage;
extern HWND TabControl;   // tabbed mode only
extern HWND PageParent;   // the tab control, or the main window in wizard mode
extern RECT PageRect;     // every page's place in PageParent
extern HFONT TitleFont;

HWND CreateMenuBar(HWND wizard);
HWND CreatePage(HWND wizard, int page);

void OnNext(HWND wizard);
void OnBack(HWND wizard);
void OnTabNotify(HWND wizard, const NMHDR* header);
void OnChoosePage(HWND wizard, int page);
