/*
 * Holds the screen as one process-wide row-major array of 32-bit pixels, starting white; reads
 * outside it give 0.
 */
#include "gdi/surface.h"

namespace pocket::gdi {

Framebuffer::Framebuffer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0x00FFFFFF) {}

uint32_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

Framebuffer& Screen() {
  static Framebuffer screen(kScreenWidth, kScreenHeight);
  return screen;
}

}  // namespace pocket::gdi
