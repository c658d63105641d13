// The yes/no question of the Colors and Miscellaneous pages' "Reset...".
#pragma once
#include <windows.h>

// The string resource `question`, asked with a question mark, owned by the
// page and without a caption of its own; true when answered Yes.
bool AskYesNo(HWND page, UINT question);
