// Regions as lists of disjoint rectangles: the visible parts of windows,
// their update regions and the region objects programs make.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

namespace pocket::gdi {

using Region = std::vector<RECT>;

bool Empty(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
void IntersectRegion(Region& region, const RECT& with);
void SubtractFromRegion(Region& region, const RECT& cut);
void AddToRegion(Region& region, const RECT& added);

// CombineRgn's modes on two regions.
Region Combine(const Region& a, const Region& b, int mode);
void OffsetRegion(Region& region, int dx, int dy);
// The smallest rectangle holding the region; empty for an empty region.
RECT Bounds(const Region& region);
// NULLREGION, SIMPLEREGION (one rectangle, however it is split) or COMPLEXREGION.
int Complexity(const Region& region);
bool SameArea(const Region& a, const Region& b);

// Region objects in the graphics table. A copy of the rectangles, or nothing
// when the handle is not a region.
std::optional<Region> RegionOf(HRGN handle);
// Replaces a region object's rectangles; false when the handle is not a region.
bool StoreRegion(HRGN handle, Region region);

}  // namespace pocket::gdi
