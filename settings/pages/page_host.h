// What the pages take from the wizard shell around them: its process-wide
// state and the windows of the pages it created. The shell defines all of it.
#pragma once
#include <windows.h>

#define CUSTOM_COLOR_COUNT 16

extern HINSTANCE Instance;  // every resource load goes through it
extern HBRUSH WindowBrush;  // the shared COLOR_WINDOW brush; never deleted
extern COLORREF CustomColors[CUSTOM_COLOR_COUNT];  // the colour chooser's custom row

// The colours page's state, painted by the "ALCOLORSAMPLE" control.
extern int SelectedColorRow;  // colour-table row chosen on the colours page, -1 for none
extern COLORREF EditedColor;  // the colour being edited there

// The page's window; none until the page was first shown.
HWND PageWindow(int page);
