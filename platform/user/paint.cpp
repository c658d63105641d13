// Invalidation, WM_PAINT and the device contexts of windows.
#include "user/paint.h"

#include <algorithm>
#include <optional>

#include "gdi/surface.h"
#include "user/caret.h"

namespace pocket::user {

using gdi::Region;

namespace {

// Subtracts the client area's screen origin; e.g. a client area at (10,30) maps screen point
// (15,40) to (5,10).
RECT ToClient(const Window& w, const RECT& screen) {
  const RECT client = ClientRectOnScreen(w);
  RECT r = screen;
  OffsetRect(&r, -client.left, -client.top);
  return r;
}

// Erase is only ever switched on here, so a later invalidation without erase cannot cancel a
// pending WM_ERASEBKGND.
void AddUpdate(Window& w, const Region& clientArea, bool erase) {
  if (clientArea.empty()) return;
  for (const RECT& r : clientArea) gdi::AddToRegion(w.update, r);
  w.erase |= erase;
}

// Empty rectangles are dropped before they reach the region, so they neither add area nor set
// erase.
void AddUpdate(Window& w, const RECT& clientRect, bool erase) {
  if (!gdi::Empty(clientRect)) AddUpdate(w, Region{clientRect}, erase);
}

// The update region on the screen, as the window's client area lies now.
Region UpdateOnScreen(const Window& w) {
  const RECT client = ClientRectOnScreen(w);
  Region area = w.update;
  gdi::OffsetRegion(area, client.left, client.top);
  return area;
}

// Depth first, each window before its children, and the children list is walked from its end to
// its start.
void PaintOrder(HWND h, std::vector<HWND>& out) {
  out.push_back(h);
  const auto& children = FromHandle(h)->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintOrder(*it, out);
}

// A WS_EX_TRANSPARENT window shows what lies beneath it, so it hides nothing.
bool Hides(const Window& w) { return w.visible() && !(w.ex_style & WS_EX_TRANSPARENT); }

}  // namespace

// A window that is not showing has an empty region. Otherwise the client or whole rectangle, in
// screen coordinates, loses opaque visible children under WS_CLIPCHILDREN, then each level up
// loses earlier siblings and is clipped to the parent's client area.
Region VisibleRegion(const Window& window, bool clientArea) {
  if (!IsShowing(window)) return {};
  Region region{clientArea ? ClientRectOnScreen(window) : window.rect};
  if (window.style & WS_CLIPCHILDREN)
    for (HWND child : window.children)
      if (const Window* c = FromHandle(child); Hides(*c)) gdi::SubtractFromRegion(region, c->rect);
  for (const Window* w = &window;;) {
    for (HWND sibling : SiblingsOf(*w)) {
      // Only siblings earlier in the list than the current window are cut away; the scan stops on
      // reaching the window itself.
      if (sibling == w->handle) break;
      if (const Window* s = FromHandle(sibling); Hides(*s)) gdi::SubtractFromRegion(region, s->rect);
    }
    if (!w->parent) break;
    w = FromHandle(w->parent);
    // Clipping to every ancestor's client area keeps a child from drawing over a parent's frame or
    // beyond its edges.
    gdi::IntersectRegion(region, ClientRectOnScreen(*w));
  }
  return region;
}

// The area is clipped to the client rectangle, added to the update region, then moved to screen
// coordinates, cut to each visible child's window rectangle and converted into that child's client
// coordinates before recursing with the same children mode.
void Invalidate(HWND window, const Region* clientArea, bool erase, Children children) {
  Window* w = FromHandle(window);
  if (!w) return;
  const RECT client = ClientRectOnScreen(*w);
  // The client rectangle at origin (0,0); e.g. a client area {10,30,110,130} on screen gives
  // {0,0,100,100}.
  Region area{{0, 0, client.right - client.left, client.bottom - client.top}};
  if (clientArea) area = gdi::Combine(area, *clientArea, RGN_AND);
  // An area lying wholly outside the client area stops here, so children are not reached either.
  if (area.empty()) return;
  AddUpdate(*w, area, erase);
  if (children == Children::kNone || (children == Children::kUnlessClipped && (w->style & WS_CLIPCHILDREN))) return;
  gdi::OffsetRegion(area, client.left, client.top);
  for (HWND child : w->children) {
    Window* c = FromHandle(child);
    if (!c->visible()) continue;
    Region inChild = area;
    gdi::IntersectRegion(inChild, c->rect);
    if (inChild.empty()) continue;
    // The child's frame is marked even when the area touches only its non-client part; the
    // recursive call then clips to its client area and may add nothing.
    c->frame_invalid = true;
    const RECT childClient = ClientRectOnScreen(*c);
    gdi::OffsetRegion(inChild, -childClient.left, -childClient.top);
    Invalidate(child, &inChild, erase, children);
  }
}

// Every descendant is reached, regardless of visibility or WS_CLIPCHILDREN, and each gets its
// whole client area with erase plus its frame.
void InvalidateTree(HWND window) {
  Window* w = FromHandle(window);
  if (!w) return;
  w->frame_invalid = true;
  AddUpdate(*w, ToClient(*w, ClientRectOnScreen(*w)), true);
  for (HWND child : w->children) InvalidateTree(child);
}

// A showing window overlapping the area gets its frame marked for any overlap, but an update only
// for the part over its client area.
void InvalidateScreenArea(const RECT& area) {
  for (HWND h : AllWindows()) {
    Window* w = FromHandle(h);
    if (!IsShowing(*w) || gdi::Empty(gdi::Intersection(area, w->rect))) continue;
    w->frame_invalid = true;
    AddUpdate(*w, ToClient(*w, gdi::Intersection(area, ClientRectOnScreen(*w))), true);
  }
}

// The whole paint order is rebuilt on each call, and the first showing window with a pending
// update or frame wins; a non-null filter accepts only that handle.
HWND WindowToPaint(HWND filter) {
  std::vector<HWND> order;
  const auto& tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) PaintOrder(*it, order);
  for (HWND h : order) {
    const Window* w = FromHandle(h);
    if ((w->invalid() || w->frame_invalid) && IsShowing(*w) && (!filter || filter == h)) return h;
  }
  return nullptr;
}

// Clearing update, erase and frame together is what stops WindowToPaint from choosing the window
// again.
void Validate(Window& window) {
  window.erase = window.frame_invalid = false;
  window.update.clear();
}

}  // namespace pocket::user

using namespace pocket::user;
namespace gdi = pocket::gdi;

namespace {

// Takes an area in client coordinates off the update region. Once nothing is
// left, no erase or frame is pending either.
void ValidateArea(Window& w, const Region* clientArea) {
  // A null area clears everything, including a pending erase and frame.
  if (!clientArea) return Validate(w);
  // With no update left, erase and frame stay as they are.
  if (w.update.empty()) return;
  w.update = gdi::Combine(w.update, *clientArea, RGN_DIFF);
  if (w.update.empty()) Validate(w);
}

// An empty rectangle becomes an empty region, so it changes nothing, whereas a null pointer stands
// for the whole client area.
Region RectArea(const RECT& rect) { return gdi::Empty(rect) ? Region{} : Region{rect}; }

// A region argument: nothing when null, or when the handle is no region.
bool ReadRegion(HRGN handle, std::optional<Region>& out) {
  // A null handle succeeds with no region, which callers read as the whole client area; a handle
  // that is no region makes the call fail.
  if (!handle) return true;
  out = gdi::RegionOf(handle);
  return out.has_value();
}

// Erase is cleared before sending, so a nested call from the handler cannot send WM_ERASEBKGND
// twice; the DC from GetDC covers the visible client area, not just the update.
void EraseNow(HWND window) {
  Window* w = FromHandle(window);
  if (!w || !w->erase || !IsShowing(*w)) return;
  w->erase = false;
  const HDC dc = GetDC(window);
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(window, dc);
}

}  // namespace

extern "C" BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!FromHandle(window)) return FALSE;
  // A null rectangle passes null, so the whole client area is invalidated; an empty rectangle
  // passes an empty region and invalidates nothing.
  const Region area = rect ? RectArea(*rect) : Region{};
  Invalidate(window, rect ? &area : nullptr, erase != FALSE);
  return TRUE;
}

extern "C" BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  std::optional<Region> area;
  if (!FromHandle(window) || !ReadRegion(region, area)) return FALSE;
  Invalidate(window, area ? &*area : nullptr, erase != FALSE);
  return TRUE;
}

extern "C" BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  const Region area = rect ? RectArea(*rect) : Region{};
  ValidateArea(*w, rect ? &area : nullptr);
  return TRUE;
}

extern "C" BOOL ValidateRgn(HWND window, HRGN region) {
  Window* w = FromHandle(window);
  std::optional<Region> area;
  if (!w || !ReadRegion(region, area)) return FALSE;
  ValidateArea(*w, area ? &*area : nullptr);
  return TRUE;
}

// The rectangle gets the bounds of the update region in client coordinates; the erase argument is
// not read.
extern "C" BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  if (rect) *rect = gdi::Bounds(w->update);
  return w->invalid();
}

// Copies the update region into `region`; with `erase`, a pending
// WM_ERASEBKGND is sent first.
extern "C" int GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
  Window* w = FromHandle(window);
  if (!w || !gdi::RegionOf(region)) return ERROR;
  // EraseNow does nothing unless an erase is still pending.
  if (erase && w->invalid()) EraseNow(window);
  // Looked up again because the WM_ERASEBKGND handler may have destroyed the window.
  if (!(w = FromHandle(window))) return ERROR;
  gdi::StoreRegion(region, w->update);
  return gdi::Complexity(w->update);
}

extern "C" BOOL UpdateWindow(HWND window) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  // WM_PAINT goes straight to the procedure, and the window is validated afterwards in case the
  // handler never called BeginPaint.
  if ((w->invalid() || w->frame_invalid) && IsShowing(*w)) {
    SendMessageW(window, WM_PAINT, 0, 0);
    if ((w = FromHandle(window))) Validate(*w);
  }
  return TRUE;
}

extern "C" HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* w = FromHandle(window);
  if (!w || !paint) return nullptr;
  // WM_NCPAINT is sent only when the window has a frame, that is its window rectangle differs from
  // its client rectangle; wParam 1 stands for the whole frame.
  if (const RECT client = ClientRectOnScreen(*w); w->frame_invalid && !EqualRect(&w->rect, &client)) {
    w->frame_invalid = false;
    SendMessageW(window, WM_NCPAINT, 1, 0);
    if (!(w = FromHandle(window))) return nullptr;
  }
  // The caret is lifted for the whole paint and put back by EndPaint.
  LiftCaret(window);
  const RECT client = ClientRectOnScreen(*w);
  const RECT update = gdi::Bounds(w->update);
  // The clip is the update region in screen coordinates intersected with the visible client area,
  // so drawing lands only on the invalid, uncovered part.
  const Region clip = gdi::Combine(VisibleRegion(*w, true), UpdateOnScreen(*w), RGN_AND);
  const bool erase = w->erase;
  // Validating before WM_ERASEBKGND and before the caller draws lets any invalidation made while
  // painting survive for the next WM_PAINT.
  Validate(*w);
  *paint = PAINTSTRUCT{};
  paint->hdc = gdi::CreateScreenDC({client.left, client.top}, clip);
  paint->rcPaint = update;
  paint->fErase = TRUE;
  // With an erase pending, fErase stays TRUE only when the handler returns 0, meaning it did not
  // erase.
  if (erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

// A null PAINTSTRUCT frees nothing, but the caret is still restored.
extern "C" BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint) gdi::DeleteScreenDC(paint->hdc);
  RestoreCaret(window);
  return TRUE;
}

extern "C" HDC GetDC(HWND window) {
  // A null window gets the whole screen, with the origin at the screen's top-left.
  if (!window) return gdi::CreateScreenDC({0, 0}, {{0, 0, gdi::kScreenWidth, gdi::kScreenHeight}});
  const Window* w = FromHandle(window);
  if (!w) return nullptr;
  const RECT client = ClientRectOnScreen(*w);
  // The origin sits at the client area's top-left, so drawing uses client coordinates, clipped to
  // what shows of the client area.
  return gdi::CreateScreenDC({client.left, client.top}, VisibleRegion(*w, true));
}

extern "C" HDC GetWindowDC(HWND window) {
  if (!window) return GetDC(nullptr);
  const Window* w = FromHandle(window);
  if (!w) return nullptr;
  // The origin is the window rectangle's top-left, so this DC includes the frame.
  return gdi::CreateScreenDC({w->rect.left, w->rect.top}, VisibleRegion(*w, false));
}

// The window argument is not used and the result is always 1.
extern "C" int ReleaseDC(HWND, HDC dc) {
  gdi::DeleteScreenDC(dc);
  return 1;
}

namespace {

// The window and, as the flags ask, its descendants, parents first.
std::vector<HWND> RedrawTree(HWND window, UINT flags) {
  // The list grows while it is walked, so children are added breadth first and parents always
  // precede them; indexing is used because insert may reallocate.
  std::vector<HWND> tree{window};
  if (flags & RDW_NOCHILDREN) return tree;
  for (size_t i = 0; i < tree.size(); ++i) {
    const Window* w = FromHandle(tree[i]);
    // A clipping window is still in the list itself; only its children are left out.
    if (!(flags & RDW_ALLCHILDREN) && (w->style & WS_CLIPCHILDREN)) continue;
    tree.insert(tree.end(), w->children.begin(), w->children.end());
  }
  return tree;
}

}  // namespace

// A region, when given, names the area and the rectangle is not read.
extern "C" BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags) {
  Window* w = FromHandle(window);
  std::optional<Region> given;
  if (!w || !ReadRegion(region, given)) return FALSE;
  // The rectangle is read only when no region was given.
  if (!given && update) given = RectArea(*update);
  const Region* area = given ? &*given : nullptr;
  // RDW_ALLCHILDREN wins when both child flags are set.
  const Children children = (flags & RDW_ALLCHILDREN)   ? Children::kAll
                            : (flags & RDW_NOCHILDREN) ? Children::kNone
                                                       : Children::kUnlessClipped;
  // RDW_INVALIDATE takes precedence, so RDW_VALIDATE is ignored when both are given.
  if (flags & RDW_INVALIDATE) {
    // Frames are marked on every window of the tree, even where the area does not reach.
    if (flags & RDW_FRAME)
      for (HWND h : RedrawTree(window, flags)) FromHandle(h)->frame_invalid = true;
    Invalidate(window, area, (flags & RDW_ERASE) != 0, children);
  } else if (flags & RDW_VALIDATE) {
    // A pending WM_NCPAINT stays unless RDW_NOFRAME suppresses it. The
    // area reaches each descendant where it lies over it.
    const RECT client = ClientRectOnScreen(*w);
    for (HWND h : RedrawTree(window, flags)) {
      Window* target = FromHandle(h);
      const bool frame = target->frame_invalid && !(flags & RDW_NOFRAME);
      if (area) {
        const RECT targetClient = ClientRectOnScreen(*target);
        Region inTarget = *area;
        // The area is in the window's client coordinates; e.g. with its client at (0,20) and the
        // target's at (10,40), point (15,25) becomes (5,5).
        gdi::OffsetRegion(inTarget, client.left - targetClient.left, client.top - targetClient.top);
        ValidateArea(*target, &inTarget);
      } else {
        Validate(*target);
      }
      // Validation clears the frame flag, so the value saved before it is put back.
      target->frame_invalid = frame;
      // RDW_NOERASE drops a pending erase even where part of the update remains.
      if (flags & RDW_NOERASE) target->erase = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : RedrawTree(window, flags)) (flags & RDW_UPDATENOW) ? (void)UpdateWindow(h) : EraseNow(h);
  return TRUE;
}

// Every device context of this device is a cache entry clipped to what
// shows of the window. The region of DCX_INTERSECTRGN and DCX_EXCLUDERGN is
// in screen coordinates, as WM_NCPAINT's, and stays the caller's; a handle
// that is no region counts as an empty one.
extern "C" HDC GetDCEx(HWND window, HRGN region, DWORD flags) {
  const HDC dc = (flags & DCX_WINDOW) ? GetWindowDC(window) : GetDC(window);
  // Without a region flag the plain DC is returned unchanged.
  if (!dc || !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return dc;
  const Window* w = FromHandle(window);
  const Region visible = w ? VisibleRegion(*w, !(flags & DCX_WINDOW))
                           : Region{{0, 0, gdi::kScreenWidth, gdi::kScreenHeight}};
  // A handle that is no region gives an empty clip: intersecting then shows nothing, and excluding
  // keeps the whole visible area.
  const Region clip = gdi::RegionOf(region).value_or(Region{});
  // The clip from GetDC or GetWindowDC is replaced with one recomputed from the visible region.
  gdi::SetDCClip(dc, gdi::Combine(visible, clip, (flags & DCX_INTERSECTRGN) ? RGN_AND : RGN_DIFF));
  return dc;
}
