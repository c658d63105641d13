/*
 * Implements the Canvas primitives over 32-bit 0x00RRGGBB pixels. Each primitive turns logical
 * coordinates into device ones by adding the origin, then writes only inside each clip rectangle.
 * The constructor intersects the clip with the surface, so the drawing loops index rows without
 * further bounds checks. After writing, Touch marks the screen framebuffer as changed when the
 * canvas draws on the screen; memory canvases have none.
 */
#include "gdi/canvas.h"

#include <algorithm>

#include "gdi/surface.h"

namespace pocket::gdi {

// Rectangles that only touch give nothing: {0,0,5,5} and {5,0,9,5} give left = right = 5, so the
// answer is false and out is left as it was.
bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

Canvas::Canvas(uint32_t* pixels, int width, int height, POINT origin, const std::vector<RECT>& clip,
               Framebuffer* screen)
    : pixels_(pixels), width_(width), height_(height), origin_(origin), screen_(screen) {
  const RECT bounds{0, 0, width, height};
  for (const RECT& r : clip) {
    RECT inside;
    // Clip rectangles wholly off the surface are dropped.
    if (Intersect(r, bounds, &inside)) clip_.push_back(inside);
  }
}

RECT Canvas::ToDevice(const RECT& logical) const {
  return {logical.left + origin_.x, logical.top + origin_.y, logical.right + origin_.x,
          logical.bottom + origin_.y};
}

Canvas Canvas::ClippedTo(const RECT& logical) const {
  // The copy shares the pixels and the screen; only its clip list is narrowed.
  Canvas result = *this;
  result.clip_.clear();
  const RECT limit = ToDevice(logical);
  for (const RECT& r : clip_) {
    RECT inside;
    if (Intersect(r, limit, &inside)) result.clip_.push_back(inside);
  }
  return result;
}

void Canvas::Fill(const RECT& logical, uint32_t pixel) {
  const RECT target = ToDevice(logical);
  for (const RECT& c : clip_) {
    RECT r;
    if (!Intersect(c, target, &r)) continue;
    for (int y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, pixel);
  }
  Touch();
}

void Canvas::Invert(const RECT& logical) {
  const RECT target = ToDevice(logical);
  for (const RECT& c : clip_) {
    RECT r;
    if (!Intersect(c, target, &r)) continue;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) Row(y)[x] ^= 0x00FFFFFF;
  }
  Touch();
}

bool Canvas::Contains(int x, int y) const {
  const int dx = x + origin_.x, dy = y + origin_.y;
  return std::any_of(clip_.begin(), clip_.end(), [&](const RECT& r) {
    return dx >= r.left && dx < r.right && dy >= r.top && dy < r.bottom;
  });
}

void Canvas::Plot(int x, int y, uint32_t pixel) {
  if (!Contains(x, y)) return;
  Row(y + origin_.y)[x + origin_.x] = pixel;
}

void Canvas::Blend(int x, int y, const uint8_t* coverage, int width, int height, int pitch, uint32_t pixel) {
  const RECT target = ToDevice({x, y, x + width, y + height});
  for (const RECT& c : clip_) {
    RECT r;
    if (!Intersect(c, target, &r)) continue;
    for (int dy = r.top; dy < r.bottom; ++dy) {
      // Offsets the mask so it is indexed by device x: with target.left 40, device column 42 reads
      // coverage column 2 of row dy - target.top.
      const uint8_t* mask = coverage + static_cast<ptrdiff_t>(dy - target.top) * pitch - target.left;
      uint32_t* row = Row(dy);
      for (int dx = r.left; dx < r.right; ++dx) {
        const uint32_t a = mask[dx];
        if (a == 0) continue;
        // Full and zero coverage skip the arithmetic.
        if (a == 255) {
          row[dx] = pixel;
          continue;
        }
        const uint32_t under = row[dx];
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
          const uint32_t src = (pixel >> shift) & 0xFF, dst = (under >> shift) & 0xFF;
          // A rounded per-channel mix: src 255, dst 0 and a 128 give (32640+127)/255 = 128. The
          // top byte of the result stays zero.
          out |= ((src * a + dst * (255 - a) + 127) / 255) << shift;
        }
        row[dx] = out;
      }
    }
  }
  Touch();
}

bool Canvas::Read(int x, int y, uint32_t* pixel) const {
  const int dx = x + origin_.x, dy = y + origin_.y;
  // Only the surface bounds are checked, not the clip, so a blit can read source pixels its DC
  // would not draw on.
  if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return false;
  *pixel = pixels_[static_cast<size_t>(dy) * width_ + dx];
  return true;
}

void Canvas::Touch() {
  if (screen_) screen_->Touch();
}

}  // namespace pocket::gdi
