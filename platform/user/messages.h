// The message queue of this process's UI thread.
#pragma once
#include <windows.h>

namespace pocket::user {

// Posted messages first, then WM_QUIT, WM_PAINT and WM_TIMER, as documented.
bool NextMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove);
// Whether a message is waiting for any window.
bool HasMessage();

}  // namespace pocket::user

namespace pocket::user {
// Puts a message at the head of the queue (the WM_CHAR of TranslateMessage).
void PostToFront(const MSG& message);
}  // namespace pocket::user

namespace pocket::user {
// Queues input as it happened: its position and time are kept.
void PostInput(const MSG& message);
}  // namespace pocket::user
