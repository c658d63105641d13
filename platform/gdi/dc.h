// Device contexts: what is selected into them and where they draw.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/objects.h"

namespace pocket::gdi {

struct DeviceContext {
  bool memory = false;   // draws into the selected bitmap instead of the screen
  POINT origin{};        // device position of logical (0,0)
  Region visible;          // device coordinates: what shows of the window, or the bitmap
  std::optional<Region> clip_region;  // SelectClipRgn's, relative to `origin`
  Region clip;             // where drawing lands: `visible` within `clip_region`
  HGDIOBJ brush, pen, font, bitmap;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  POINT position{};  // the current position of MoveToEx/LineTo, logical
};

HDC AddDC(DeviceContext dc);
// Sets what shows through a DC and clips it again by its clip region.
void SetVisible(DeviceContext& dc, Region visible);
DeviceContext* FindDC(HDC dc);
void RemoveDC(HDC dc);
// Whether a (non-stock) object is selected into any device context.
bool IsSelected(HGDIOBJ object);

Canvas CanvasOf(const DeviceContext& dc);
// The selected objects; a deleted or foreign handle reads as the DC default.
const Brush& SelectedBrush(const DeviceContext& dc);
const Pen& SelectedPen(const DeviceContext& dc);
const LOGFONTW& SelectedFont(const DeviceContext& dc);

}  // namespace pocket::gdi
