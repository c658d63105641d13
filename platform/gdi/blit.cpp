// Block transfers between device contexts: memory bitmaps to the screen and
// back, and the raster operations that need no source.
#include <vector>

#include "gdi/dc.h"
#include "gdi/surface.h"

using namespace pocket::gdi;

namespace {

// Pixels are 0x00RRGGBB. Unsupported operations answer false, and BitBlt and PatBlt probe with
// zeros to reject them before doing any work. DSTINVERT and WHITENESS touch only the colour bits.
bool Combine(DWORD rop, uint32_t source, uint32_t dest, uint32_t pattern, uint32_t* out) {
  switch (rop) {
    case SRCCOPY: *out = source; return true;
    case SRCPAINT: *out = source | dest; return true;
    case SRCAND: *out = source & dest; return true;
    case SRCINVERT: *out = source ^ dest; return true;
    case PATCOPY: *out = pattern; return true;
    case DSTINVERT: *out = dest ^ 0x00FFFFFF; return true;
    case BLACKNESS: *out = 0; return true;
    case WHITENESS: *out = 0x00FFFFFF; return true;
    default: return false;
  }
}

// These four operations read a source pixel; the rest combine only the destination and the
// pattern.
bool NeedsSource(DWORD rop) { return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT; }

// The part of a logical rectangle that lies on the DC's surface.
bool OnSurface(const Canvas& canvas, int x, int y, int width, int height, RECT* visible) {
  // Clips in logical coordinates, where the surface spans -origin to size-origin. With origin
  // (10,5) on a 100x50 surface that is {-10,-5,90,45}.
  const POINT o = canvas.origin();
  return Intersect({x, y, x + width, y + height}, {-o.x, -o.y, canvas.width() - o.x, canvas.height() - o.y},
                   visible);
}

// Applies `rop` over `area` (logical, on the surface); `source` gives the
// source pixel at a destination point, or nothing where the source has none.
template <class SourceAt>
void Transfer(Canvas& canvas, const RECT& area, DWORD rop, uint32_t pattern, SourceAt source) {
  for (int row = area.top; row < area.bottom; ++row) {
    for (int column = area.left; column < area.right; ++column) {
      uint32_t from = 0, under, result;
      // Pixels outside the clip, or off the surface, are skipped.
      if (!canvas.Contains(column, row) || !canvas.Read(column, row, &under)) continue;
      // Where the source has no pixel, the destination keeps its own.
      if (!source(column, row, &from)) continue;
      Combine(rop, from, under, pattern, &result);
      canvas.Plot(column, row, result);
    }
  }
  // One Touch after the loop marks the screen changed once per transfer.
  canvas.Touch();
}

uint32_t Pattern(const DeviceContext& dc) {
  const Brush& brush = SelectedBrush(dc);
  // A hollow brush gives a black pattern.
  return brush.hollow ? 0 : ToPixel(brush.color);
}

}  // namespace

extern "C" BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       DWORD rop) {
  uint32_t probe;
  // Negative sizes fail here, whereas PatBlt turns them around.
  if (!Combine(rop, 0, 0, 0, &probe) || width < 0 || height < 0) return FALSE;
  auto lock = Lock();
  DeviceContext* to = FindDC(dest);
  // For operations without a source, the source handle is ignored and may name no DC.
  DeviceContext* from = NeedsSource(rop) ? FindDC(source) : to;
  if (!to || !from) return FALSE;
  Canvas canvas = CanvasOf(*to);
  RECT area;
  // A block that misses the surface succeeds with nothing drawn.
  if (!OnSurface(canvas, x, y, width, height, &area)) return TRUE;
  if (!NeedsSource(rop)) {
    Transfer(canvas, area, rop, Pattern(*to), [](int, int, uint32_t*) { return true; });
    return TRUE;
  }
  // Copy the source block first, so overlapping blits within one surface work.
  const Canvas origin = CanvasOf(*from);
  const int columns = area.right - area.left;
  // The block covers only the clipped area and is indexed row by row from its top-left corner.
  std::vector<uint32_t> block(static_cast<size_t>(columns) * (area.bottom - area.top));
  std::vector<bool> present(block.size());
  auto index = [&](int column, int row) {
    return static_cast<size_t>(row - area.top) * columns + (column - area.left);
  };
  for (int row = area.top; row < area.bottom; ++row)
    for (int column = area.left; column < area.right; ++column)
      present[index(column, row)] =
          origin.Read(sourceX + column - x, sourceY + row - y, &block[index(column, row)]);
  // A zero pattern is passed because the four source operations do not use it.
  Transfer(canvas, area, rop, 0, [&](int column, int row, uint32_t* pixel) {
    *pixel = block[index(column, row)];
    return static_cast<bool>(present[index(column, row)]);
  });
  return TRUE;
}

extern "C" BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  uint32_t probe;
  // The operations that need a source are refused, as PatBlt has none.
  if (NeedsSource(rop) || !Combine(rop, 0, 0, 0, &probe)) return FALSE;
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  RECT area;
  if (OnSurface(canvas, x, y, width, height, &area))
    Transfer(canvas, area, rop, Pattern(*dc), [](int, int, uint32_t*) { return true; });
  return TRUE;
}

namespace pocket::gdi {

// Draws non-premultiplied ARGB pixels. Alpha 0 leaves the pixel as it is and alpha 255 copies the
// colour. Any other alpha mixes the colour with the pixel underneath through a 1x1 coverage of
// that alpha.
void DrawArgb(HDC handle, int x, int y, const uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return;
  Canvas canvas = CanvasOf(*dc);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const uint32_t argb = pixels[static_cast<size_t>(row) * width + column];
      const auto a = static_cast<uint8_t>(argb >> 24);
      if (a != 0) canvas.Blend(x + column, y + row, &a, 1, 1, 1, argb & 0x00FFFFFF);
    }
}

}  // namespace pocket::gdi
