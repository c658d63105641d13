// The caret: one per process, owned by the window that created it and drawn
// by inverting its rectangle while it shows.
#pragma once
#include <windows.h>

namespace pocket::user {

// BeginPaint takes a showing caret off the window it paints and EndPaint puts
// it back, so painting never leaves half a caret behind.
void LiftCaret(HWND painting);
void RestoreCaret(HWND painting);

}  // namespace pocket::user
