#include "sdl_window.h"

#include <cstdlib>
#include <utility>

namespace pocket::display {
namespace {

// The strip beside the screen that holds the light, in device pixels.
constexpr int kStripWidth = 16;
constexpr int kLightRadius = 4;
constexpr int kLightCentreY = 12;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kBezel{0x30, 0x30, 0x30};
constexpr Rgb kLightOn{0x3C, 0xF0, 0x4A};
constexpr Rgb kLightOff{0x18, 0x40, 0x1C};

void SetColour(SDL_Renderer* renderer, Rgb colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
}

// SDL's drivers for the desktops the environment names.
std::string DesktopDrivers() {
  std::string drivers;
  for (auto [variable, driver] : {std::pair{"WAYLAND_DISPLAY", "wayland"}, std::pair{"DISPLAY", "x11"}})
    if (const char* value = std::getenv(variable); value && *value) drivers += (drivers.empty() ? "" : ",") + std::string(driver);
  return drivers;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int scale, std::string& why) {
  // Ctrl+C and kill stay the process's own, not a quit event to ignore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A tap on a window without focus is a tap, as on the device.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only the desktop that is named: SDL would otherwise fall back to its
  // offscreen driver, a window nobody sees while the program waits for input.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, DesktopDrivers().c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // Hidden until the renderer exists: an OpenGL renderer replaces the window
  // it is given, and a window shown before that is a window that vanishes.
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        (gdi::kScreenWidth + kStripWidth) * scale, gdi::kScreenHeight * scale,
                                        SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                      gdi::kScreenWidth, gdi::kScreenHeight)
                                  : nullptr;
  if (!texture) {
    why = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_ShowWindow(window);
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, texture, scale));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int scale)
    : window_(window),
      renderer_(renderer),
      texture_(texture),
      scale_(scale),
      input_(scale, gdi::kScreenWidth, gdi::kScreenHeight) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Present(const gdi::Framebuffer& screen, bool lightLit) {
  if (!stale_ && screen.generation() == shownGeneration_ && lightLit == shownLit_) return;
  SDL_UpdateTexture(texture_, nullptr, screen.pixels(), screen.width() * static_cast<int>(sizeof(uint32_t)));
  SetColour(renderer_, kBezel);
  SDL_RenderClear(renderer_);
  SDL_Rect whole{0, 0, screen.width() * scale_, screen.height() * scale_};
  SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
  DrawLight(lightLit);
  SDL_RenderPresent(renderer_);
  stale_ = false;
  shownGeneration_ = screen.generation();
  shownLit_ = lightLit;
}

void SdlWindow::DrawLight(bool lit) {
  SetColour(renderer_, lit ? kLightOn : kLightOff);
  int radius = kLightRadius * scale_;
  int centreX = (gdi::kScreenWidth + kStripWidth / 2) * scale_;
  int centreY = kLightCentreY * scale_;
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= radius * radius) ++half;
    SDL_RenderDrawLine(renderer_, centreX - half, centreY + dy, centreX + half, centreY + dy);
  }
}

std::vector<DeviceInput> SdlWindow::TakeInput() {
  std::vector<DeviceInput> inputs;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED))
      stale_ = true;
    for (const DeviceInput& input : input_.Translate(event)) inputs.push_back(input);
  }
  return inputs;
}

}  // namespace pocket::display
