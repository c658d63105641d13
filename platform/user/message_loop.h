// How the UI thread waits. When the queue is empty and nothing needs
// painting, the idle hook runs (the script runner injects its next step
// there); if it gave no work, the thread waits on the wait sources until the
// next timer. Under virtual time a wait with a timer pending moves the clock
// to the timer at once instead.
#pragma once
#include <functional>

#include <windows.h>

namespace pocket::user {

void SetIdleHook(std::function<void()> hook);
// Runs before every idle wait, ahead of the idle hook: the device screen
// brings its task bar up to date there.
void SetBeforeWaitHook(std::function<void()> hook);
// While set, the hook runs before every wait and the wait lasts at most
// `periodMs`: the desktop window has no fd to wait on, so it pumps its events
// and shows frames from here. Under virtual time a timer still comes at once.
void SetFrameHook(int periodMs, std::function<void()> hook);
void AddWaitSource(int fd, std::function<void()> onReadable);
void RemoveWaitSource(int fd);

// Waits until a message is there (GetMessage's wait).
void WaitForMessage();
// Runs the callbacks of readable wait sources without waiting.
void PollWaitSources();

// The loop of a modal window (dialog box, message box): dispatches messages,
// with the dialog keyboard for `window`, until `ended()`. A WM_QUIT is posted
// again for the loop outside. Answers false if the quit ended it.
bool RunModalLoop(HWND window, const std::function<bool()>& ended);

}  // namespace pocket::user
