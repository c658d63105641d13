// The device screen and the device contexts the window system draws through.
// Internal to the platform: the window system builds GetDC/BeginPaint on
// CreateScreenDC, the display and screenshots read the framebuffer.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace pocket::gdi {

constexpr int kScreenWidth = 240, kScreenHeight = 320;

// The device screen: 32-bit pixels 0x00RRGGBB, row-major, kScreenWidth wide.
class Framebuffer {
 public:
  Framebuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* pixels() { return pixels_.data(); }
  const uint32_t* pixels() const { return pixels_.data(); }
  uint32_t Pixel(int x, int y) const;
  // Bumped by every drawing call that reaches the screen, so a display can
  // tell when to present a new frame.
  uint64_t generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
  uint64_t generation_ = 0;
};

Framebuffer& Screen();

// A device context on the screen. `origin` is the screen position of client
// (0,0); `clip` is the visible region in screen coordinates, a list of
// disjoint rectangles. An empty list draws nothing.
HDC CreateScreenDC(POINT origin, std::vector<RECT> clip);
void SetDCClip(HDC dc, std::vector<RECT> clip);
void DeleteScreenDC(HDC dc);

// Blends a 0xAARRGGBB image (row-major, top row first) with its top-left at
// logical (x, y) of a DC, through the DC's clip; alpha 0 leaves the pixel as
// it is. For icons and other images decoded outside the graphics service.
void DrawArgb(HDC dc, int x, int y, const uint32_t* pixels, int width, int height);

}  // namespace pocket::gdi
