// The wizard's own controls in the page templates: "ALSEPARATOR", a one-pixel
// rule along its top edge, and "ALCOLORSAMPLE", the colours page's swatch.
// They keep no state: each paint reads WindowBrush and, for the sample,
// SelectedColorRow and EditedColor (page_host.h).
#pragma once
#include <windows.h>

#include "page_host.h"

#define SEPARATOR_CLASS L"ALSEPARATOR"
#define COLOR_SAMPLE_CLASS L"ALCOLORSAMPLE"

void RegisterCustomControls(HINSTANCE instance);
