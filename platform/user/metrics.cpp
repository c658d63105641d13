// System metrics of the device and the rectangle helpers.
#include <algorithm>

#include "gdi/surface.h"
#include "gdi/region.h"

// Indices without a case fall through to 0, and the screen size comes from the gdi surface
// constants so it follows the display.
extern "C" int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return pocket::gdi::kScreenWidth;
    case SM_CYSCREEN: return pocket::gdi::kScreenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    // All four scroll bar sizes share 13, so a vertical bar's width equals a horizontal bar's
    // height.
    case SM_CXHSCROLL: return 13;
    case SM_CYCAPTION:
    case SM_CYMENU: return 26;  // the task bar and the menu bar
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXEDGE:
    case SM_CYEDGE: return 1;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

// Only a null pointer fails; the edges are stored unordered, so an inverted rectangle is kept and
// later reads as empty.
extern "C" BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

extern "C" BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

extern "C" BOOL CopyRect(LPRECT dest, const RECT* source) {
  if (!dest || !source) return FALSE;
  *dest = *source;
  return TRUE;
}

// Negative amounts shrink the rectangle; e.g. {0,0,10,10} with dx = dy = -2 becomes {2,2,8,8}.
extern "C" BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

extern "C" BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

// A null pointer counts as empty.
extern "C" BOOL IsRectEmpty(const RECT* rect) { return !rect || pocket::gdi::Empty(*rect); }

// Right and bottom edges are exclusive: for {0,0,10,10}, (9,9) is inside and (10,5) is not.
extern "C" BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// The intersection is written even when it is empty; the return value alone tells whether any
// overlap remains.
extern "C" BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  *dest = pocket::gdi::Intersection(*a, *b);
  return !pocket::gdi::Empty(*dest);
}

// An empty operand is ignored instead of stretching the result, so {0,0,0,0} with {5,5,10,10}
// gives {5,5,10,10}, not {0,0,10,10}.
extern "C" BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  if (pocket::gdi::Empty(*a)) {
    *dest = *b;
  } else if (pocket::gdi::Empty(*b)) {
    *dest = *a;
  } else {
    *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
             std::max(a->bottom, b->bottom)};
  }
  return !pocket::gdi::Empty(*dest);
}

extern "C" BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
