// The task bar along the top of the screen: the foreground window's title,
// the device time and, for windows that ask for it, the OK button. Each
// process with a window has one (class "HHTaskBar"), made when the process
// first waits for input with a window showing.
#pragma once
#include <windows.h>

#include <optional>

namespace pocket::display {

constexpr int kTaskBarHeight = 26;

// Makes the task bar when a window shows and none is there yet, and repaints
// it at once when what it shows has changed. The display registers it to run
// before each idle wait of the message loop; a screen that stays idle for
// minutes calls it on a timer of its own to turn the clock (the bar keeps
// none: a timer would keep a virtual clock racing and a headless program from
// ever being idle).
void UpdateTaskBar();
// The screen centre of the OK button while it shows.
std::optional<POINT> TaskBarOkButton();

}  // namespace pocket::display
