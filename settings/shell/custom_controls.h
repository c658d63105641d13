// The wizard's own controls in the page templates: "ALSEPARATOR", a one-pixel
// rule along its top edge, and "ALCOLORSAMPLE", the colours page's swatch.
// They keep no state: each paint reads WindowBrush and the two values below.
#pragma once
#include <windows.h>

#define SEPARATOR_CLASS L"ALSEPARATOR"
#define COLOR_SAMPLE_CLASS L"ALCOLORSAMPLE"

extern int SelectedColorRow;  // colour-table row chosen on the colours page, -1 for none
extern COLORREF EditedColor;  // the colour being edited there

void RegisterCustomControls(HINSTANCE instance);
