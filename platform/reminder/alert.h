// What goes with a reminder besides its window, as its PUN_* flags ask: the
// sound (repeated for a while with PUN_REPEAT), the flashing light and the
// vibration, which the device only journals.
#pragma once
#include <windows.h>

// Starts the alert; the repetition runs on a timer of `window` (none: the
// sound plays once, to its end).
void StartAlert(HWND window);
// The repetition timer's tick.
void RepeatSound(HWND window);
// Stops the sound and puts the light out.
void StopAlert(HWND window);

// The repetition timer's identifier.
constexpr UINT_PTR kRepeatTimer = 1;
