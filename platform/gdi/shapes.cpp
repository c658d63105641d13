// Rectangles, lines and pixels. Rectangles cover [left, right) x [top,
// bottom): the right and bottom edges are left out, as documented; lines
// leave out their end point.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gdi/dc.h"
#include "gdi/sys_colors.h"

using namespace pocket::gdi;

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

// Draws from (x0, y0) towards (x1, y1), leaving out the end point.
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

HBRUSH ResolveBrush(HBRUSH brush) {
  if (HBRUSH system = SysColorBrushFromValue(brush)) return system;
  return brush;
}

}  // namespace

extern "C" int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  const Brush* fill = Find<Brush>(ResolveBrush(brush));
  if (!dc || !fill) return 0;
  if (!fill->hollow) CanvasOf(*dc).Fill(*rect, ToPixel(fill->color));
  return 1;
}

extern "C" BOOL InvertRect(HDC handle, const RECT* rect) {
  if (!rect) return FALSE;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  CanvasOf(*dc).Invert(*rect);
  return TRUE;
}

// A dotted frame drawn by inverting, so drawing it twice removes it.
extern "C" BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  if (!rect) return FALSE;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  const RECT& r = *rect;
  auto invert = [&](int x, int y) { canvas.Invert({x, y, x + 1, y + 1}); };
  for (int x = r.left; x < r.right; x += 2) {
    invert(x, r.top);
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
  return TRUE;
}

extern "C" BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Canvas canvas = CanvasOf(*dc);
  const Pen& pen = SelectedPen(*dc);
  const Brush& brush = SelectedBrush(*dc);
  if (pen.style == PS_NULL) {
    // Without an outline the filled area is one pixel smaller each way.
    if (!brush.hollow) canvas.Fill({left, top, right - 1, bottom - 1}, ToPixel(brush.color));
    return TRUE;
  }
  // Wide solid pens stay inside the frame; styled pens are one pixel wide.
  const int width = pen.style == PS_SOLID ? std::max(pen.width, 1) : 1;
  if (!brush.hollow)
    canvas.Fill({left + width, top + width, right - width, bottom - width}, ToPixel(brush.color));
  if (pen.style == PS_SOLID) {
    const uint32_t ink = ToPixel(pen.color);
    const int inner_top = std::min(top + width, bottom), inner_bottom = std::max(bottom - width, inner_top);
    canvas.Fill({left, top, right, inner_top}, ink);
    canvas.Fill({left, inner_bottom, right, bottom}, ink);
    canvas.Fill({left, inner_top, std::min(left + width, right), inner_bottom}, ink);
    canvas.Fill({std::max(right - width, left), inner_top, right, inner_bottom}, ink);
    return TRUE;
  }
  const POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
  for (int i = 0; i < 4; ++i) Stroke(canvas, *dc, pen, corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y);
  return TRUE;
}

extern "C" BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = {x, y};
  return TRUE;
}

extern "C" BOOL LineTo(HDC handle, int x, int y) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  Stroke(canvas, *dc, SelectedPen(*dc), dc->position.x, dc->position.y, x, y);
  dc->position = {x, y};
  return TRUE;
}

// Unlike LineTo, leaves the current position alone.
extern "C" BOOL Polyline(HDC handle, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  const Pen& pen = SelectedPen(*dc);
  for (int i = 1; i < count; ++i) Stroke(canvas, *dc, pen, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  return TRUE;
}

extern "C" COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Canvas canvas = CanvasOf(*dc);
  if (!canvas.Contains(x, y)) return CLR_INVALID;
  canvas.Plot(x, y, ToPixel(color));
  canvas.Touch();
  return color & 0x00FFFFFF;
}

// CLR_INVALID outside the clip, as documented.
extern "C" COLORREF GetPixel(HDC handle, int x, int y) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Canvas canvas = CanvasOf(*dc);
  uint32_t pixel;
  if (!canvas.Contains(x, y) || !canvas.Read(x, y, &pixel)) return CLR_INVALID;
  return ToColorRef(pixel);
}
