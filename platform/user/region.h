// Regions as lists of disjoint rectangles, for the visible parts of windows.
#pragma once
#include <windows.h>

#include <vector>

namespace pocket::user {

using Region = std::vector<RECT>;

bool Empty(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
void IntersectRegion(Region& region, const RECT& with);
void SubtractFromRegion(Region& region, const RECT& cut);

}  // namespace pocket::user
