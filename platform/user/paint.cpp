// Invalidation, WM_PAINT and the device contexts of windows.
#include "user/paint.h"

#include <algorithm>

#include "gdi/surface.h"

namespace pocket::user {
namespace {

RECT ToClient(const Window& w, const RECT& screen) {
  const RECT client = ClientRectOnScreen(w);
  RECT r = screen;
  OffsetRect(&r, -client.left, -client.top);
  return r;
}

void AddUpdate(Window& w, const RECT& clientRect, bool erase) {
  if (Empty(clientRect)) return;
  if (w.invalid) {
    UnionRect(&w.update, &w.update, &clientRect);
  } else {
    w.update = clientRect;
    w.invalid = true;
  }
  w.erase |= erase;
}

void PaintOrder(HWND h, std::vector<HWND>& out) {
  out.push_back(h);
  const auto& children = FromHandle(h)->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintOrder(*it, out);
}

// A WS_EX_TRANSPARENT window shows what lies beneath it, so it hides nothing.
bool Hides(const Window& w) { return w.visible() && !(w.ex_style & WS_EX_TRANSPARENT); }

}  // namespace

Region VisibleRegion(const Window& window, bool clientArea) {
  if (!IsShowing(window)) return {};
  Region region{clientArea ? ClientRectOnScreen(window) : window.rect};
  if (window.style & WS_CLIPCHILDREN)
    for (HWND child : window.children)
      if (const Window* c = FromHandle(child); Hides(*c)) SubtractFromRegion(region, c->rect);
  for (const Window* w = &window;;) {
    for (HWND sibling : SiblingsOf(*w)) {
      if (sibling == w->handle) break;
      if (const Window* s = FromHandle(sibling); Hides(*s)) SubtractFromRegion(region, s->rect);
    }
    if (!w->parent) break;
    w = FromHandle(w->parent);
    IntersectRegion(region, ClientRectOnScreen(*w));
  }
  return region;
}

void Invalidate(HWND window, const RECT* clientRect, bool erase) {
  Window* w = FromHandle(window);
  if (!w) return;
  const RECT client = ClientRectOnScreen(*w);
  RECT area{0, 0, client.right - client.left, client.bottom - client.top};
  if (clientRect) area = Intersection(area, *clientRect);
  if (Empty(area)) return;
  AddUpdate(*w, area, erase);
  if (w->style & WS_CLIPCHILDREN) return;
  RECT screen = area;
  OffsetRect(&screen, client.left, client.top);
  for (HWND child : w->children) {
    Window* c = FromHandle(child);
    if (!c->visible()) continue;
    if (RECT part = Intersection(screen, c->rect); !Empty(part)) {
      c->frame_invalid = true;
      const RECT inChild = ToClient(*c, part);
      Invalidate(child, &inChild, erase);
    }
  }
}

void InvalidateTree(HWND window) {
  Window* w = FromHandle(window);
  if (!w) return;
  w->frame_invalid = true;
  AddUpdate(*w, ToClient(*w, ClientRectOnScreen(*w)), true);
  for (HWND child : w->children) InvalidateTree(child);
}

void InvalidateScreenArea(const RECT& area) {
  for (HWND h : AllWindows()) {
    Window* w = FromHandle(h);
    if (!IsShowing(*w) || Empty(Intersection(area, w->rect))) continue;
    w->frame_invalid = true;
    AddUpdate(*w, ToClient(*w, Intersection(area, ClientRectOnScreen(*w))), true);
  }
}

HWND WindowToPaint(HWND filter) {
  std::vector<HWND> order;
  const auto& tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) PaintOrder(*it, order);
  for (HWND h : order) {
    const Window* w = FromHandle(h);
    if ((w->invalid || w->frame_invalid) && IsShowing(*w) && (!filter || filter == h)) return h;
  }
  return nullptr;
}

void Validate(Window& window) {
  window.invalid = window.erase = window.frame_invalid = false;
  window.update = {};
}

}  // namespace pocket::user

using namespace pocket::user;
namespace gdi = pocket::gdi;

extern "C" BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!FromHandle(window)) return FALSE;
  Invalidate(window, rect, erase != FALSE);
  return TRUE;
}

extern "C" BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  // The update region is one rectangle: validating a part that covers it clears it.
  RECT covered{};
  if (!rect || (IntersectRect(&covered, rect, &w->update) && EqualRect(&covered, &w->update))) Validate(*w);
  return TRUE;
}

extern "C" BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->update : RECT{};
  return w->invalid;
}

extern "C" BOOL UpdateWindow(HWND window) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  if ((w->invalid || w->frame_invalid) && IsShowing(*w)) {
    SendMessageW(window, WM_PAINT, 0, 0);
    if ((w = FromHandle(window))) Validate(*w);
  }
  return TRUE;
}

extern "C" HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* w = FromHandle(window);
  if (!w || !paint) return nullptr;
  if (const RECT client = ClientRectOnScreen(*w); w->frame_invalid && !EqualRect(&w->rect, &client)) {
    w->frame_invalid = false;
    SendMessageW(window, WM_NCPAINT, 1, 0);
    if (!(w = FromHandle(window))) return nullptr;
  }
  const RECT client = ClientRectOnScreen(*w);
  const RECT update = w->invalid ? w->update : RECT{};
  RECT updateOnScreen = update;
  OffsetRect(&updateOnScreen, client.left, client.top);
  Region clip = VisibleRegion(*w, true);
  IntersectRegion(clip, updateOnScreen);
  const bool erase = w->erase;
  Validate(*w);
  *paint = PAINTSTRUCT{};
  paint->hdc = gdi::CreateScreenDC({client.left, client.top}, std::move(clip));
  paint->rcPaint = update;
  paint->fErase = TRUE;
  if (erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

extern "C" BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) gdi::DeleteScreenDC(paint->hdc);
  return TRUE;
}

extern "C" HDC GetDC(HWND window) {
  if (!window) return gdi::CreateScreenDC({0, 0}, {{0, 0, gdi::kScreenWidth, gdi::kScreenHeight}});
  const Window* w = FromHandle(window);
  if (!w) return nullptr;
  const RECT client = ClientRectOnScreen(*w);
  return gdi::CreateScreenDC({client.left, client.top}, VisibleRegion(*w, true));
}

extern "C" HDC GetWindowDC(HWND window) {
  if (!window) return GetDC(nullptr);
  const Window* w = FromHandle(window);
  if (!w) return nullptr;
  return gdi::CreateScreenDC({w->rect.left, w->rect.top}, VisibleRegion(*w, false));
}

extern "C" int ReleaseDC(HWND, HDC dc) {
  gdi::DeleteScreenDC(dc);
  return 1;
}
