// Invalidation, WM_PAINT and the device contexts of windows.
#include "user/paint.h"

#include <algorithm>

#include "gdi/surface.h"
#include "user/caret.h"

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

void Invalidate(HWND window, const RECT* clientRect, bool erase, Children children) {
  Window* w = FromHandle(window);
  if (!w) return;
  const RECT client = ClientRectOnScreen(*w);
  RECT area{0, 0, client.right - client.left, client.bottom - client.top};
  if (clientRect) area = Intersection(area, *clientRect);
  if (Empty(area)) return;
  AddUpdate(*w, area, erase);
  if (children == Children::kNone || (children == Children::kUnlessClipped && (w->style & WS_CLIPCHILDREN))) return;
  RECT screen = area;
  OffsetRect(&screen, client.left, client.top);
  for (HWND child : w->children) {
    Window* c = FromHandle(child);
    if (!c->visible()) continue;
    if (RECT part = Intersection(screen, c->rect); !Empty(part)) {
      c->frame_invalid = true;
      const RECT inChild = ToClient(*c, part);
      Invalidate(child, &inChild, erase, children);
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
  LiftCaret(window);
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

extern "C" BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint) gdi::DeleteScreenDC(paint->hdc);
  RestoreCaret(window);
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

namespace {

// The window and, as the flags ask, its descendants, parents first.
std::vector<HWND> RedrawTree(HWND window, UINT flags) {
  std::vector<HWND> tree{window};
  if (flags & RDW_NOCHILDREN) return tree;
  for (size_t i = 0; i < tree.size(); ++i) {
    const Window* w = FromHandle(tree[i]);
    if (!(flags & RDW_ALLCHILDREN) && (w->style & WS_CLIPCHILDREN)) continue;
    tree.insert(tree.end(), w->children.begin(), w->children.end());
  }
  return tree;
}

void EraseNow(HWND window) {
  Window* w = FromHandle(window);
  if (!w || !w->erase || !IsShowing(*w)) return;
  w->erase = false;
  const HDC dc = GetDC(window);
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(window, dc);
}

}  // namespace

// Regions are not made on this device: a region argument counts as the whole
// client area.
extern "C" BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags) {
  Window* w = FromHandle(window);
  if (!w) return FALSE;
  const RECT* area = region ? nullptr : update;
  const Children children = (flags & RDW_ALLCHILDREN)   ? Children::kAll
                            : (flags & RDW_NOCHILDREN) ? Children::kNone
                                                       : Children::kUnlessClipped;
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_FRAME)
      for (HWND h : RedrawTree(window, flags)) FromHandle(h)->frame_invalid = true;
    Invalidate(window, area, (flags & RDW_ERASE) != 0, children);
  } else if (flags & RDW_VALIDATE) {
    // A pending WM_NCPAINT stays unless RDW_NOFRAME suppresses it.
    for (HWND h : RedrawTree(window, flags)) {
      Window* target = FromHandle(h);
      const bool frame = target->frame_invalid && !(flags & RDW_NOFRAME);
      if (h == window) ValidateRect(h, area);
      else Validate(*target);
      target->frame_invalid = frame;
      if (flags & RDW_NOERASE) target->erase = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : RedrawTree(window, flags)) (flags & RDW_UPDATENOW) ? (void)UpdateWindow(h) : EraseNow(h);
  return TRUE;
}

// Every device context of this device is a cache entry clipped to what
// shows of the window; clipping regions are not made here.
extern "C" HDC GetDCEx(HWND window, HRGN, DWORD flags) {
  return (flags & DCX_WINDOW) ? GetWindowDC(window) : GetDC(window);
}
