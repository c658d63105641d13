// The caret: one per process, owned by the window that created it and drawn
// by inverting its rectangle while it shows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

namespace pocket::user {

// BeginPaint takes a showing caret off the window it paints and EndPaint puts
// it back, so painting never leaves half a caret behind.
void LiftCaret(HWND painting);
void RestoreCaret(HWND painting);
// Turns the caret on or off as the device clock says; the message loop calls
// it before taking each message.
void BlinkCaret();
// The device time the showing caret turns over next; nothing while none shows.
// A real-time wait ends then; under virtual time it never moves the clock.
std::optional<int64_t> NextCaretBlink();

}  // namespace pocket::user
