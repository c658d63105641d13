// Rectangles, lines and pixels. Rectangles cover [left, right) x [top,
// bottom): the right and bottom edges are left out, as documented; lines
// leave out their end point.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/stroke.h"
#include "gdi/sys_colors.h"

using namespace pocket::gdi;

namespace {

// A value that is a system colour index plus one maps to that colour's shared brush. Any other
// value is used as a handle, unchanged.
HBRUSH ResolveBrush(HBRUSH brush) {
  if (HBRUSH system = SysColorBrushFromValue(brush)) return system;
  return brush;
}

}  // namespace

extern "C" int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  // Yields null when the handle is not a brush, including when it is a pen or another object.
  const Brush* fill = Find<Brush>(ResolveBrush(brush));
  if (!dc || !fill) return 0;
  // A hollow brush succeeds and draws nothing. The rectangle is used as given, not reordered.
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
  // Inverts every other pixel of the top and bottom rows. The bottom row is skipped when the
  // rectangle is one pixel tall, so no pixel is inverted twice and undone.
  for (int x = r.left; x < r.right; x += 2) {
    invert(x, r.top);
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  // The sides start at top + 2 and stop before bottom - 1, so the corners already inverted by the
  // rows are left alone.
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
  // Corners may be given in either order.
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
    // These clamps keep the bands from crossing when the frame is thinner than twice the pen. With
    // top 0, bottom 3 and width 2, inner_top and inner_bottom are both 2, so the top band covers
    // rows 0 and 1 and the bottom band covers row 2.
    const int inner_top = std::min(top + width, bottom), inner_bottom = std::max(bottom - width, inner_top);
    canvas.Fill({left, top, right, inner_top}, ink);
    canvas.Fill({left, inner_bottom, right, bottom}, ink);
    canvas.Fill({left, inner_top, std::min(left + width, right), inner_bottom}, ink);
    canvas.Fill({std::max(right - width, left), inner_top, right, inner_bottom}, ink);
    return TRUE;
  }
  // Stroke leaves out each end point, so the closed four-edge path through these inset corners
  // draws every corner pixel once.
  const POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  StrokePath(canvas, *dc, pen, corners, 4, true);
  return TRUE;
}

extern "C" BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  // The old position is reported before it is replaced.
  if (previous) *previous = dc->position;
  dc->position = {x, y};
  return TRUE;
}

extern "C" BOOL LineTo(HDC handle, int x, int y) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  // The end point is left out, so in a chain of LineTo calls each joint is drawn once, as the
  // start of the next segment.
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
  StrokePath(canvas, *dc, SelectedPen(*dc), points, count, false);
  return TRUE;
}

extern "C" COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Canvas canvas = CanvasOf(*dc);
  // Points outside the canvas return CLR_INVALID and nothing is drawn.
  if (!canvas.Contains(x, y)) return CLR_INVALID;
  canvas.Plot(x, y, ToPixel(color));
  canvas.Touch();
  // Returns the requested colour with its top byte cleared, not a value read back from the canvas.
  return color & 0x00FFFFFF;
}

// CLR_INVALID outside the clip, as documented.
extern "C" COLORREF GetPixel(HDC handle, int x, int y) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Canvas canvas = CanvasOf(*dc);
  uint32_t pixel;
  // Read can also fail; that case gives CLR_INVALID as well.
  if (!canvas.Contains(x, y) || !canvas.Read(x, y, &pixel)) return CLR_INVALID;
  return ToColorRef(pixel);
}
