// Ellipses and polygons: filled with the brush, outlined with the pen.
// Like rectangles they leave out the right and bottom edges of their bounds.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/dc.h"
#include "gdi/stroke.h"

using namespace pocket::gdi;

namespace {

// A figure as the set of pixels inside it, over its bounding box.
class Mask {
 public:
  explicit Mask(const RECT& bounds)
      : bounds_(bounds),
        width_(std::max<int>(0, bounds.right - bounds.left)),
        inside_(static_cast<size_t>(width_) * std::max<int>(0, bounds.bottom - bounds.top)) {}

  const RECT& bounds() const { return bounds_; }
  bool At(int x, int y) const {
    if (x < bounds_.left || x >= bounds_.right || y < bounds_.top || y >= bounds_.bottom) return false;
    return inside_[Index(x, y)];
  }
  void Set(int x, int y) { inside_[Index(x, y)] = true; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y - bounds_.top) * width_ + (x - bounds_.left); }

  RECT bounds_;
  int width_;
  std::vector<bool> inside_;
};

// Larger figures are refused rather than rasterised: none fits the screen.
constexpr int kMaxExtent = 4096;


// Fills the inside with the brush; with an outline width, the pixels within
// that distance of the outside take the pen colour instead.
void Paint(Canvas& canvas, const Mask& mask, int outline, uint32_t ink, const Brush& brush) {
  const RECT& b = mask.bounds();
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) {
      if (!mask.At(x, y)) continue;
      bool edge = false;
      for (int dy = -outline; dy <= outline && !edge; ++dy)
        for (int dx = -outline; dx <= outline && !edge; ++dx)
          edge = std::abs(dx) + std::abs(dy) <= outline && !mask.At(x + dx, y + dy);
      if (edge)
        canvas.Plot(x, y, ink);
      else if (!brush.hollow)
        canvas.Plot(x, y, ToPixel(brush.color));
    }
  canvas.Touch();
}

}  // namespace

extern "C" BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (right == left || bottom == top) return TRUE;
  if (right - left > kMaxExtent || bottom - top > kMaxExtent) return FALSE;
  Mask mask({left, top, right, bottom});
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) mask.Set(x, y);
    }
  const Pen& pen = SelectedPen(*dc);
  Canvas canvas = CanvasOf(*dc);
  Paint(canvas, mask, pen.style == PS_NULL ? 0 : std::max(pen.width, 1), ToPixel(pen.color), SelectedBrush(*dc));
  return TRUE;
}

// Filled by the alternate (even-odd) rule, sampled at pixel centres.
extern "C" BOOL Polygon(HDC handle, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    bounds.left = std::min(bounds.left, points[i].x), bounds.right = std::max(bounds.right, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y), bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  if (bounds.right - bounds.left > kMaxExtent || bounds.bottom - bounds.top > kMaxExtent) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  const Brush& brush = SelectedBrush(*dc);
  if (!brush.hollow && bounds.right > bounds.left && bounds.bottom > bounds.top) {
    Mask mask(bounds);
    std::vector<double> crossings;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      const double sy = y + 0.5;
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        for (int x = bounds.left; x < bounds.right; ++x)
          if (x + 0.5 >= crossings[i] && x + 0.5 < crossings[i + 1]) mask.Set(x, y);
    }
    Paint(canvas, mask, 0, 0, brush);
  }
  StrokePath(canvas, *dc, SelectedPen(*dc), points, count, true);
  return TRUE;
}
