// Windows of other processes: the device-wide table of top-level windows,
// messages delivered to another process's message loop, and the foreground
// window of the whole device (see process/window_table.h and
// process/remote_messages.h for the store and the transport).
#pragma once
#include <windows.h>

namespace pocket::user::remote {

// A handle of another process's window (its pid part is not ours).
bool IsForeign(HWND window);
// Sends and waits for the answer (answering what is sent to this process
// meanwhile); 0 with ERROR_INVALID_WINDOW_HANDLE when the window is gone.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends with SendMessageTimeoutW's flags: 0 with ERROR_TIMEOUT when the
// receiver did not answer in time, with ERROR_INVALID_WINDOW_HANDLE when it
// is gone or died handling the message.
LRESULT SendTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                    PDWORD_PTR result);
BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A top-level window of another process by class and title.
HWND Find(LPCWSTR className, LPCWSTR windowName);
// Brings another process's window to the front (bit 0: with the windows it
// owns), done by that process itself.
BOOL SetForeground(HWND window);
// The device's foreground window, when it is still there.
HWND Foreground();
// This process made `window` its active top-level window: it is now the
// device's foreground window (journalled `window.foreground`).
void Activated(HWND window);
// Publishes this process's top-level windows to the device and listens for
// messages once it has any. Cheap when nothing changed.
void Publish();

}  // namespace pocket::user::remote
