// The main application's tab names from the one "lTabs" text that stores them.
#pragma once
#include <windows.h>

#include <Almanor.h>

#include "settings.h"

// Splits `text` into the slots. A run of separators counts as one and
// separators at either end are ignored, so no piece is empty; pieces after
// the fifth are ignored and slots without a piece keep their contents. A name
// too long for its slot makes the whole text unreadable, as does a null text:
// every slot is cleared and the answer is false. Cutting a name would let a
// later save write the shortened name back over the main application's.
bool SplitTabNames(LPCWSTR text, WCHAR (&names)[TAB_COUNT][TAB_NAME_CHARS]);
