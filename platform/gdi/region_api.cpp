// Region objects and the clip region of device contexts.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/region.h"

using namespace pocket::gdi;

namespace {

// A rectangle given by its corners in either order, as the region calls take it.
RECT Ordered(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

Region RectRegion(const RECT& r) { return Empty(r) ? Region{} : Region{r}; }

}  // namespace

extern "C" HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto lock = Lock();
  return static_cast<HRGN>(AddObject(RectRegion(Ordered(left, top, right, bottom))));
}

extern "C" HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

extern "C" BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  return StoreRegion(region, RectRegion(Ordered(left, top, right, bottom)));
}

// The destination may be one of the sources: both are read before it is written.
extern "C" int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return ERROR;
  auto lock = Lock();
  const std::optional<Region> a = RegionOf(source1);
  const std::optional<Region> b = mode == RGN_COPY ? Region{} : RegionOf(source2);
  if (!a || !b) return ERROR;
  Region combined = Combine(*a, *b, mode);
  const int complexity = Complexity(combined);
  return StoreRegion(destination, std::move(combined)) ? complexity : ERROR;
}

extern "C" int OffsetRgn(HRGN handle, int x, int y) {
  auto lock = Lock();
  Region* region = Find<Region>(handle);
  if (!region) return ERROR;
  OffsetRegion(*region, x, y);
  return Complexity(*region);
}

extern "C" int GetRgnBox(HRGN handle, LPRECT rect) {
  auto lock = Lock();
  const Region* region = Find<Region>(handle);
  if (!region || !rect) return ERROR;
  *rect = Bounds(*region);
  return Complexity(*region);
}

extern "C" BOOL PtInRegion(HRGN handle, int x, int y) {
  auto lock = Lock();
  const Region* region = Find<Region>(handle);
  if (!region) return FALSE;
  const POINT point{x, y};
  for (const RECT& r : *region)
    if (PtInRect(&r, point)) return TRUE;
  return FALSE;
}

// Whether any part of the rectangle lies in the region; its right and
// bottom edges are outside it.
extern "C" BOOL RectInRegion(HRGN handle, const RECT* rect) {
  auto lock = Lock();
  const Region* region = Find<Region>(handle);
  if (!region || !rect) return FALSE;
  const RECT wanted = Ordered(rect->left, rect->top, rect->right, rect->bottom);
  for (const RECT& r : *region)
    if (!Empty(Intersection(r, wanted))) return TRUE;
  return FALSE;
}

extern "C" BOOL EqualRgn(HRGN region1, HRGN region2) {
  auto lock = Lock();
  const std::optional<Region> a = RegionOf(region1);
  const std::optional<Region> b = RegionOf(region2);
  if (!a || !b) return ERROR;
  return SameArea(*a, *b);
}

// The DC keeps a copy, so the program may delete its region at once. A null
// region removes the clip region.
extern "C" int SelectClipRgn(HDC handle, HRGN region) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  if (region) {
    std::optional<Region> copy = RegionOf(region);
    if (!copy) return ERROR;
    dc->clip_region = std::move(copy);
  } else {
    dc->clip_region.reset();
  }
  SetVisible(*dc, dc->visible);
  return Complexity(dc->clip);
}

namespace {

// The clip region combined with a rectangle; without one, the clip region
// starts as all that shows of the DC.
int CombineClip(HDC handle, const RECT& rect, int mode) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  Region current = dc->clip_region.value_or(dc->visible);
  if (!dc->clip_region) OffsetRegion(current, -dc->origin.x, -dc->origin.y);
  dc->clip_region = Combine(current, RectRegion(rect), mode);
  SetVisible(*dc, dc->visible);
  return Complexity(dc->clip);
}

}  // namespace

extern "C" int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, {left, top, right, bottom}, RGN_AND);
}

extern "C" int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, {left, top, right, bottom}, RGN_DIFF);
}

// 1 with the DC's clip region copied into `region`, 0 when it has none.
extern "C" int GetClipRgn(HDC handle, HRGN region) {
  auto lock = Lock();
  const DeviceContext* dc = FindDC(handle);
  if (!dc || !RegionOf(region)) return -1;
  if (!dc->clip_region) return 0;
  StoreRegion(region, *dc->clip_region);
  return 1;
}

// The smallest rectangle around where drawing lands, in logical coordinates.
extern "C" int GetClipBox(HDC handle, LPRECT rect) {
  auto lock = Lock();
  const DeviceContext* dc = FindDC(handle);
  if (!dc || !rect) return ERROR;
  *rect = Bounds(dc->clip);
  if (!dc->clip.empty()) OffsetRect(rect, -dc->origin.x, -dc->origin.y);
  return Complexity(dc->clip);
}
