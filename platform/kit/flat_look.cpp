/*
 * Flat drawing primitives in system colours. Outlines are four one-pixel FillRect strips rather
 * than pens. Triangles are filled polygons whose brush and pen are made and deleted on every call.
 * A control's border is drawn only when the client area covers the whole window, and InsideFrame
 * and DrawFrame share that test so that content and frame stay in step.
 */
#include "kit/flat_look.h"

#include <algorithm>

namespace pocket::kit {
namespace {

void FrameWith(HDC dc, const RECT& rect, HBRUSH brush) {
  // Top, bottom, left and right strips; the corners are filled twice.
  const RECT edges[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                        {rect.left, rect.top, rect.left + 1, rect.bottom},
                        {rect.right - 1, rect.top, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

void FillPolygon(HDC dc, const POINT* points, int count, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  // A pen of the same colour keeps the polygon's edge from differing from its fill.
  const HPEN pen = CreatePen(PS_SOLID, 1, color);
  const HGDIOBJ old_brush = SelectObject(dc, brush);
  const HGDIOBJ old_pen = SelectObject(dc, pen);
  Polygon(dc, points, count);
  // The old objects are restored before the new ones are deleted, because objects still selected
  // into a DC must not be deleted.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

bool ClientHoldsBorder(HWND control, const RECT& client) {
  RECT window{};
  GetWindowRect(control, &window);
  // The border is taken to lie inside the client area only for WS_BORDER windows whose client size
  // equals the window size, meaning no non-client space was set aside for it.
  return (GetWindowLongW(control, GWL_STYLE) & WS_BORDER) && client.right == window.right - window.left &&
         client.bottom == window.bottom - window.top;
}

}  // namespace

void FillSysColor(HDC dc, const RECT& rect, int color) { FillRect(dc, &rect, GetSysColorBrush(color)); }

void FrameSysColor(HDC dc, const RECT& rect, int color) { FrameWith(dc, rect, GetSysColorBrush(color)); }

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
  // A temporary brush for an arbitrary colour, deleted once the frame is drawn.
  const HBRUSH brush = CreateSolidBrush(color);
  FrameWith(dc, rect, brush);
  DeleteObject(brush);
}

// A negative `by` grows the rectangle.
RECT Inset(const RECT& rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed) {
  FillSysColor(dc, rect, pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
  FrameSysColor(dc, rect, COLOR_WINDOWFRAME);
}

void DrawArrow(HDC dc, const RECT& rect, Arrow direction, bool enabled, bool pressed) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Half the base of the triangle; its height is the same.
  const int half = std::max(1, std::min(width, height) / 4);
  const int cx = rect.left + width / 2;
  const int cy = rect.top + height / 2;
  POINT points[3];
  switch (direction) {
    case Arrow::kUp:
      points[0] = {cx - half, cy + half / 2};
      points[1] = {cx + half, cy + half / 2};
      points[2] = {cx, cy - half + half / 2};
      break;
    case Arrow::kDown:
      points[0] = {cx - half, cy - half / 2};
      points[1] = {cx + half, cy - half / 2};
      points[2] = {cx, cy + half - half / 2};
      break;
    case Arrow::kLeft:
      points[0] = {cx + half / 2, cy - half};
      points[1] = {cx + half / 2, cy + half};
      points[2] = {cx - half + half / 2, cy};
      break;
    case Arrow::kRight:
      points[0] = {cx - half / 2, cy - half};
      points[1] = {cx - half / 2, cy + half};
      points[2] = {cx + half - half / 2, cy};
      break;
  }
  // Disabled takes priority over pressed.
  const int color = !enabled ? COLOR_GRAYTEXT : pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
  FillPolygon(dc, points, 3, GetSysColor(color));
}

void DrawSmallArrow(HDC dc, POINT centre, Arrow direction, int color) {
  const HBRUSH brush = GetSysColorBrush(color);
  // Four rows of widths 7, 5, 3 and 1, where step 0 spans from -3 to 4. They stack from the base
  // beside the centre toward the tip.
  for (int step = 0; step < 4; ++step) {
    // One row (or column) of the triangle, narrower by a pixel each side per step.
    const LONG from = -3 + step, to = 4 - step;
    RECT line{};
    switch (direction) {
      case Arrow::kDown: line = {centre.x + from, centre.y - 1 + step, centre.x + to, centre.y + step}; break;
      case Arrow::kUp: line = {centre.x + from, centre.y + 1 - step, centre.x + to, centre.y + 2 - step}; break;
      case Arrow::kRight: line = {centre.x - 1 + step, centre.y + from, centre.x + step, centre.y + to}; break;
      case Arrow::kLeft: line = {centre.x + 1 - step, centre.y + from, centre.x + 2 - step, centre.y + to}; break;
    }
    // The system brush is shared, so it is not deleted here.
    FillRect(dc, &line, brush);
  }
}

RECT InsideFrame(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  // Uses the same test as DrawFrame, so the area returned is exactly the area DrawFrame leaves
  // inside its frame.
  return ClientHoldsBorder(control, client) ? Inset(client, 1) : client;
}

RECT DrawFrame(HWND control, HDC dc) {
  RECT client{};
  GetClientRect(control, &client);
  // No border lies in the client area, so nothing is drawn and the whole client is returned.
  if (!ClientHoldsBorder(control, client)) return client;
  FrameSysColor(dc, client, COLOR_WINDOWFRAME);
  return Inset(client, 1);
}

}  // namespace pocket::kit
