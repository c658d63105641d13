// Taps as a user's stylus gives them, through the platform's one input path:
// each lands when the program next reads its input.
#pragma once
#include <windows.h>

#include "user/input.h"

namespace pocket::testing {

// A tap at a point of the control, in its client coordinates.
inline void TapAt(HWND control, POINT client) {
  ClientToScreen(control, &client);
  user::StylusDown(client);
  user::StylusUp(client);
}

inline void TapCentre(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  TapAt(control, {client.right / 2, client.bottom / 2});
}

}  // namespace pocket::testing
