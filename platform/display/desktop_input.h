// What a desktop's mouse, keyboard and window events stand for on the device:
// the mouse is the stylus, the keyboard the device's keys, closing the window
// the platform's close. Kept apart from SDL's window so that it can be checked
// as a table.
#pragma once
#include <windows.h>

#include <SDL.h>

#include <set>
#include <vector>

namespace pocket::display {

struct DeviceInput {
  enum class Kind { kStylusDown, kStylusMove, kStylusUp, kKeyDown, kKeyUp, kChar, kClose };
  Kind kind;
  POINT point{};   // stylus: device screen coordinates
  UINT code = 0;   // keys: the virtual-key code; kChar: the character

  bool operator==(const DeviceInput& other) const {
    return kind == other.kind && point.x == other.point.x && point.y == other.point.y && code == other.code;
  }
};

class DesktopInput {
 public:
  // `scale` desktop pixels to a device pixel; the device screen sits at the
  // window's top-left corner, `width` x `height` device pixels.
  DesktopInput(int scale, int width, int height) : scale_(scale), width_(width), height_(height) {}

  std::vector<DeviceInput> Translate(const SDL_Event& event);

 private:
  POINT ToScreen(int x, int y) const;
  bool OnScreen(int x, int y) const;

  int scale_, width_, height_;
  bool pressed_ = false;  // the stylus is down: pressed on the screen, not yet released
  std::set<UINT> down_;   // keys given as down, so each up matches a down
};

}  // namespace pocket::display
