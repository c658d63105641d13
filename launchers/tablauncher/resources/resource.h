// Resource identifiers of the tab launcher: its icon and the five that the
// shortcuts starting it show, the same picture with an overlay each.
#pragma once

#define IDI_ALTABLAUNCHER 101
#define IDI_TAB_LIST 105
#define IDI_TAB_PAGE 106
#define IDI_TAB_WINDOW 107
#define IDI_TAB_CARD 108
#define IDI_TAB_SEARCH 110
