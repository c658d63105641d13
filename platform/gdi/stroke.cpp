#include "gdi/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pocket::gdi {
namespace {

// Styled pens alternate drawn and gap pixels along the line; in OPAQUE
// background mode the gaps take the background colour.
bool PatternOn(int style, int step) {
  switch (style) {
    case PS_DASH: return step % 8 < 6;
    case PS_DOT: return step % 2 == 0;
    default: return true;
  }
}

// Cuts a long line to the surface (with a margin for the pen), so a far-off
// end point costs nothing; lines that can cross the screen are drawn exactly
// as given. A line that misses the surface becomes empty.
void CutToSurface(const Canvas& canvas, int margin, int& x0, int& y0, int& x1, int& y1) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  if (std::max(std::abs(dx), std::abs(dy)) <= 4096) return;
  const POINT o = canvas.origin();
  const double left = -o.x - margin, top = -o.y - margin;
  const double right = canvas.width() - o.x + margin, bottom = canvas.height() - o.y + margin;
  double t0 = 0, t1 = 1;
  auto keep = [&](double p, double q) {  // Liang-Barsky: the part where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!keep(-dx, x0 - left) || !keep(dx, right - x0) || !keep(-dy, y0 - top) || !keep(dy, bottom - y0)) {
    x1 = x0, y1 = y0;
    return;
  }
  const double sx = x0, sy = y0;
  x0 = static_cast<int>(std::lround(sx + t0 * dx)), y0 = static_cast<int>(std::lround(sy + t0 * dy));
  x1 = static_cast<int>(std::lround(sx + t1 * dx)), y1 = static_cast<int>(std::lround(sy + t1 * dy));
}

}  // namespace

void Stroke(Canvas& canvas, const DeviceContext& dc, const Pen& pen, int x0, int y0, int x1, int y1) {
  if (pen.style == PS_NULL) return;
  const int width = std::max(pen.width, 1);
  CutToSurface(canvas, width + 1, x0, y0, x1, y1);
  const uint32_t ink = ToPixel(pen.color), gap = ToPixel(dc.bk_color);
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (int step = 0; x0 != x1 || y0 != y1; ++step) {
    const bool on = PatternOn(pen.style, step);
    if (on || dc.bk_mode == OPAQUE) {
      const uint32_t pixel = on ? ink : gap;
      if (width == 1) {
        canvas.Plot(x0, y0, pixel);
      } else {
        const int x = x0 - width / 2, y = y0 - width / 2;
        canvas.Fill({x, y, x + width, y + width}, pixel);
      }
    }
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
  canvas.Touch();
}

void StrokePath(Canvas& canvas, const DeviceContext& dc, const Pen& pen, const POINT* points, int count, bool closed) {
  const int edges = closed ? count : count - 1;
  for (int i = 0; i < edges; ++i) {
    const POINT& from = points[i];
    const POINT& to = points[(i + 1) % count];
    Stroke(canvas, dc, pen, from.x, from.y, to.x, to.y);
  }
}

}  // namespace pocket::gdi
