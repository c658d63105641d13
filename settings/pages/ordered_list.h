// The list and arrow pair of the Tabs and Contact Order pages, and the one
// move routine both answer their arrows with.
#pragma once
#include <windows.h>

// Turns the arrow pair so that up proposes +1; its position means nothing.
void PrepareOrderArrows(HWND page, int updown);
// The selected entry one place towards the top (a proposed +1) or the bottom.
// Answers 1, refusing the step, when nothing is selected or the entry would
// leave the list: the order stops at both ends and never wraps.
LRESULT MoveSelectedEntry(HWND page, NMHDR* header);
