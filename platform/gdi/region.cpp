/*
 * Implements region arithmetic on lists of disjoint rectangles. AddToRegion adds only the parts of
 * a new rectangle that are not yet covered, which it finds by subtracting, so every list these
 * functions build stays disjoint. Combine builds each CombineRgn mode from Intersect, Subtract and
 * Union, and Complexity and SameArea rely on the rectangles being disjoint. RegionOf and
 * StoreRegion connect these lists to the region objects in the handle table, and they take the
 * lock around each lookup.
 */
#include "gdi/region.h"

#include <algorithm>

#include "gdi/objects.h"

namespace pocket::gdi {

// Rectangles are half-open, so zero width or height counts as empty; {5,0,5,10} is empty.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Any empty overlap comes back as one all-empty RECT. For example, {0,0,10,10} and {10,0,20,10}
  // give left 10 and right 10, which is empty.
  return Empty(r) ? RECT{} : r;
}

void IntersectRegion(Region& region, const RECT& with) {
  Region kept;
  for (const RECT& r : region)
    if (RECT i = Intersection(r, with); !Empty(i)) kept.push_back(i);
  region = std::move(kept);
}

void SubtractFromRegion(Region& region, const RECT& cut) {
  Region kept;
  for (const RECT& r : region) {
    const RECT i = Intersection(r, cut);
    if (Empty(i)) {
      kept.push_back(r);
      continue;
    }
    // Up to four bands around the cut: above, below, left and right of it.
    if (r.top < i.top) kept.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) kept.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) kept.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) kept.push_back({i.right, i.top, r.right, i.bottom});
  }
  region = std::move(kept);
}

// The parts of `added` not yet covered join the list, so it stays disjoint.
void AddToRegion(Region& region, const RECT& added) {
  if (Empty(added)) return;
  Region fresh{added};
  for (const RECT& r : region) SubtractFromRegion(fresh, r);
  region.insert(region.end(), fresh.begin(), fresh.end());
}

namespace {

Region Intersect(const Region& a, const Region& b) {
  Region out;
  for (const RECT& x : a)
    for (const RECT& y : b)
      if (RECT i = Intersection(x, y); !Empty(i)) out.push_back(i);
  return out;
}

Region Subtract(Region a, const Region& b) {
  for (const RECT& r : b) SubtractFromRegion(a, r);
  return a;
}

Region Union(Region a, const Region& b) {
  for (const RECT& r : b) AddToRegion(a, r);
  return a;
}

long long Area(const Region& region) {
  long long area = 0;
  for (const RECT& r : region) area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  return area;
}

}  // namespace

Region Combine(const Region& a, const Region& b, int mode) {
  switch (mode) {
    case RGN_AND: return Intersect(a, b);
    case RGN_OR: return Union(a, b);
    // XOR is built as the union of the two one-sided differences.
    case RGN_XOR: return Union(Subtract(a, b), Subtract(b, a));
    case RGN_DIFF: return Subtract(a, b);
    // Any unrecognised mode also falls through here and returns a copy of a.
    default: return a;  // RGN_COPY
  }
}

void OffsetRegion(Region& region, int dx, int dy) {
  for (RECT& r : region) OffsetRect(&r, dx, dy);
}

RECT Bounds(const Region& region) {
  if (region.empty()) return {};
  RECT box = region.front();
  for (const RECT& r : region)
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
  return box;
}

// The rectangles are disjoint, so they fill their bounds exactly when their
// areas add up to it.
int Complexity(const Region& region) {
  if (region.empty()) return NULLREGION;
  const RECT box = Bounds(region);
  const long long boxArea = static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
  // {0,0,5,10} plus {5,0,10,10} has area 100, the same as its bounds {0,0,10,10}, so it counts as
  // SIMPLEREGION. An L shape covers less than its bounds and counts as COMPLEXREGION.
  return Area(region) == boxArea ? SIMPLEREGION : COMPLEXREGION;
}

// This compares what the regions cover, not their lists, so two different splittings of the same
// area are equal.
bool SameArea(const Region& a, const Region& b) { return Subtract(a, b).empty() && Subtract(b, a).empty(); }

std::optional<Region> RegionOf(HRGN handle) {
  auto lock = Lock();
  const Region* region = Find<Region>(handle);
  // Returns a copy, so the caller can use it after the lock is released.
  return region ? std::optional<Region>(*region) : std::nullopt;
}

bool StoreRegion(HRGN handle, Region region) {
  auto lock = Lock();
  Region* stored = Find<Region>(handle);
  if (!stored) return false;
  *stored = std::move(region);
  return true;
}

}  // namespace pocket::gdi
