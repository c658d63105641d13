/*
 * GDI helpers for drawing controls: outlines, button faces and arrow triangles, along with a font
 * fallback and point tests. Each drawing helper makes its own pen or brush, selects it, draws,
 * then selects back the previous objects before deleting what it made, so the device context is
 * left as it was.
 */
#include "commctrl/draw.h"

#include <algorithm>

namespace pocket::commctrl {

void FrameRectangle(HDC dc, const RECT& rect, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // The null brush makes Rectangle draw only the outline.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  // Deleted only after the old pen is back in, as a pen still selected must not be deleted.
  DeleteObject(pen);
}

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed) {
  FillRect(dc, &rect, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
  FrameRectangle(dc, rect, GetSysColor(COLOR_WINDOWFRAME));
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
      // The base and tip are moved by half/2 so the triangle sits around the centre: with half 3,
      // the base is at cy + 1 and the tip at cy - 2.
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
  const COLORREF color = !enabled ? GetSysColor(COLOR_GRAYTEXT)
                         : pressed ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : GetSysColor(COLOR_BTNTEXT);
  HBRUSH brush = CreateSolidBrush(color);
  // A pen of the fill colour keeps the outline from showing a different edge.
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  Polygon(dc, points, 3);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

HFONT FontOrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

bool Contains(const RECT& rect, POINT point) {
  // Right and bottom are exclusive, as with RECT.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

POINT PointOf(LPARAM lParam) {
  // Going through SHORT keeps negative coordinates negative; LOWORD alone would read -1 as 65535.
  return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace pocket::commctrl
