/*
 * Keeps regions as plain lists of rectangles and narrows them in place. Intersection clips each
 * rectangle to a bound, and subtraction splits each overlapped rectangle into the bands left
 * around the cut. Neither operation merges neighbouring rectangles, so a list can grow with every
 * subtraction.
 */
#include "user/region.h"

#include <algorithm>

namespace pocket::user {

// A zero width or height counts as empty, as does an inverted rectangle where right is left of
// left.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Disjoint inputs give an all-zero RECT rather than an inverted one, so callers can compare or
  // store the result without normalising it.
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

}  // namespace pocket::user
