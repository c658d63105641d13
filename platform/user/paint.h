// Invalidation and the visible regions windows draw through.
#pragma once
#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace pocket::user {

// The part of a window (client area or whole window) not covered by windows
// above it, clipped to its ancestors, in screen coordinates.
gdi::Region VisibleRegion(const Window& window, bool clientArea);
// Which children an invalidation reaches: those under the rectangle unless
// the window clips them (WS_CLIPCHILDREN), all of them, or none.
enum class Children { kUnlessClipped, kAll, kNone };
// Adds an area in client coordinates (null: the whole client area) to the
// update region.
void Invalidate(HWND window, const gdi::Region* clientArea, bool erase, Children children = Children::kUnlessClipped);
// The window with its frame and every descendant, as after being shown.
void InvalidateTree(HWND window);
// What lies under a screen area that a window left or uncovered.
void InvalidateScreenArea(const RECT& area);
// The next window WM_PAINT is due for: parents before children, lower
// top-level windows first. Null when none (or none matching `filter`).
HWND WindowToPaint(HWND filter);
void Validate(Window& window);

}  // namespace pocket::user
