// What the shell was asked to show for each top-level window: the task bar's
// done button, the input-panel button of its menu bars, the task bar and its
// start icon. The shell writes it; the task bar and the menu bars read it
// when they paint.
#pragma once
#include <windows.h>

#include <functional>

namespace pocket::user {

struct WindowLook {
  bool done_button = false;
  bool sip_button = true;
  bool task_bar = true;
  bool start_icon = true;
};

// The look asked for `window`'s top-level window (the default when nothing was asked).
WindowLook LookOf(HWND window);
// Changes the look of `window`'s top-level window; answers that window, or
// nullptr when there is none.
HWND ChangeLook(HWND window, const std::function<void(WindowLook&)>& change);

}  // namespace pocket::user
