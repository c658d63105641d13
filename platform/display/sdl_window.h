// The device screen in a desktop window (SDL2 video): the framebuffer scaled
// up, and the notification light as a small LED beside it.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/desktop_input.h"
#include "gdi/surface.h"

namespace pocket::display {

class SdlWindow {
 public:
  // nullptr when no window can be opened (no display, no video driver),
  // with SDL's reason in `why`.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int scale, std::string& why);

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Draws a frame when the screen or the light changed since the last one,
  // or when the desktop lost what the window showed.
  void Present(const gdi::Framebuffer& screen, bool lightLit);
  // The desktop's events since the last call, as device input.
  std::vector<DeviceInput> TakeInput();

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int scale);
  void DrawLight(bool lit);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int scale_;
  DesktopInput input_;
  bool stale_ = true;  // nothing presented yet, or the desktop asked for a redraw
  uint64_t shownGeneration_ = 0;
  bool shownLit_ = false;
};

}  // namespace pocket::display
