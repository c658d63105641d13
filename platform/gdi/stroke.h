// Lines drawn with a pen.
#pragma once
#include "gdi/canvas.h"
#include "gdi/dc.h"

namespace pocket::gdi {

// Draws from (x0, y0) towards (x1, y1) in logical coordinates, leaving out
// the end point. Wide pens are square; styled pens fill their gaps with the
// background colour in OPAQUE mode.
void Stroke(Canvas& canvas, const DeviceContext& dc, const Pen& pen, int x0, int y0, int x1, int y1);
// Strokes from each point to the next; `closed` adds the edge from the last
// back to the first.
void StrokePath(Canvas& canvas, const DeviceContext& dc, const Pen& pen, const POINT* points, int count, bool closed);

}  // namespace pocket::gdi
