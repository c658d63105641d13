// The fixed entries of the pages' lists, put in when a page is created.
#pragma once
#include <windows.h>

void FillPageLists(HWND window, int page);
