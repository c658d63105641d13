// The preference pages as the wizard shell sees them: the one dialog procedure
// of every page, and the two operations that move settings between the model
// and the pages' controls.
#pragma once
#include <windows.h>

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Puts the model's values into a newly created page's controls.
void InitPageControls(int page);
// Reads every created page back into the model, before it is saved.
void ReadPageControls();
