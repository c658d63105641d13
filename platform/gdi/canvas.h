// Where a device context's drawing lands: a pixel surface, the clip list in
// device coordinates, and the device position of logical (0,0). Every
// primitive takes logical coordinates and touches only pixels inside the clip.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace pocket::gdi {

class Framebuffer;

constexpr uint32_t ToPixel(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}
constexpr COLORREF ToColorRef(uint32_t pixel) { return RGB(pixel >> 16, pixel >> 8, pixel); }

class Canvas {
 public:
  // `clip` is intersected with the surface; rectangles must be disjoint.
  Canvas(uint32_t* pixels, int width, int height, POINT origin, const std::vector<RECT>& clip,
         Framebuffer* screen);

  // A canvas further clipped to a logical rectangle.
  Canvas ClippedTo(const RECT& logical) const;

  void Fill(const RECT& logical, uint32_t pixel);
  void Invert(const RECT& logical);
  void Plot(int x, int y, uint32_t pixel);
  // Blends `pixel` over a coverage mask (0 = untouched, 255 = opaque) whose
  // top-left is at logical (x, y).
  void Blend(int x, int y, const uint8_t* coverage, int width, int height, int pitch, uint32_t pixel);

  bool Contains(int x, int y) const;  // logical point inside the clip
  // The pixel at a logical point, or nothing when outside the surface.
  bool Read(int x, int y, uint32_t* pixel) const;
  uint32_t* Row(int device_y) { return pixels_ + static_cast<size_t>(device_y) * width_; }
  POINT origin() const { return origin_; }
  const std::vector<RECT>& clip() const { return clip_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Touch();

 private:
  RECT ToDevice(const RECT& logical) const;

  uint32_t* pixels_;
  int width_, height_;
  POINT origin_;
  std::vector<RECT> clip_;
  Framebuffer* screen_;
};

bool Intersect(const RECT& a, const RECT& b, RECT* out);

}  // namespace pocket::gdi
