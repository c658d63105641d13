// Per-window state of a control class, kept beside the window system: the
// common controls' table, under the name the standard controls use.
#pragma once
#include "commctrl/window_state.h"

namespace pocket::controls {

template <class State>
using StateTable = commctrl::WindowStates<State>;

}  // namespace pocket::controls
