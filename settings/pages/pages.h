// The preference pages as the wizard shell sees them: the page indices, the
// one dialog procedure of every page, and the two operations that move
// settings between the model and the pages' controls.
#pragma once
#include <windows.h>

#define PAGE_TOTAL 13

// Pages are named by their index everywhere.
enum PAGE_INDEX {
  PAGE_CALENDAR,
  PAGE_TASKS,
  PAGE_CONTACTS,
  PAGE_DIALING,
  PAGE_NOTES,
  PAGE_GLOBALS,
  PAGE_GENERAL,
  PAGE_FONTS,
  PAGE_PAGING,
  PAGE_TABS,
  PAGE_CONTACTORDER,
  PAGE_COLORS,
  PAGE_MISC,
};

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Puts the model's values into a newly created page's controls.
void InitPageControls(int page);
// Reads every created page back into the model, before it is saved.
void ReadPageControls();
