// Questions about windows and their placement, text and data.
#include <algorithm>
#include <cwctype>

#include "kernel/text.h"
#include "user/window.h"
#include "user/remote.h"

using namespace pocket::user;

namespace {

// Sets ERROR_INVALID_WINDOW_HANDLE on failure and leaves the null check to the caller.
Window* Valid(HWND window) {
  Window* w = FromHandle(window);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Null stands for the screen, whose client origin is 0,0; any other handle must already have been
// checked.
POINT ClientOrigin(HWND window) {
  if (!window) return {0, 0};
  const RECT client = ClientRectOnScreen(*FromHandle(window));
  return {client.left, client.top};
}

// The slots behind GetWindowLong's indices; null for an unknown index.
LONG_PTR* Slot(Window& w, int index) {
  // These two indices map to slots only on windows the dialog manager marked; on other windows
  // they fall through to the extra bytes.
  if (w.dialog) {
    if (index == DWL_MSGRESULT) return &w.msg_result;
    if (index == DWL_USER) return &w.dialog_user;
  }
  if (index == GWL_USERDATA) return &w.user_data;
  return nullptr;
}

// The whole span from index to index plus size must lie inside the extra bytes: with 8 bytes,
// index 4 with size 4 fits, index 6 does not.
bool InExtra(const Window& w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.extra.size();
}

}  // namespace

extern "C" BOOL IsWindow(HWND window) { return FromHandle(window) != nullptr; }

extern "C" BOOL IsWindowVisible(HWND window) {
  const Window* w = FromHandle(window);
  return w && IsShowing(*w);
}

extern "C" BOOL IsWindowEnabled(HWND window) {
  const Window* w = FromHandle(window);
  return w && w->enabled();
}

extern "C" BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Valid(window);
  if (!w) return FALSE;
  // Returns the earlier disabled state; asking for the state the window already has sends nothing.
  const BOOL wasDisabled = !w->enabled();
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Disabling a window that holds the focus, or whose descendant does, clears the focus.
    if (IsChild(window, GetFocus()) || GetFocus() == window) SetFocus(nullptr);
  }
  SendMessageW(window, WM_ENABLE, enable != FALSE, 0);
  // Sent and repainted after the style changes, so the handler sees the new state.
  InvalidateRect(window, nullptr, TRUE);
  return wasDisabled;
}

// True only for a strict descendant through parent links; a window is not its own child, and
// ownership does not count.
extern "C" BOOL IsChild(HWND parent, HWND window) {
  for (const Window* w = FromHandle(window); w && w->parent; w = FromHandle(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

extern "C" HWND GetParent(HWND window) {
  const Window* w = Valid(window);
  if (!w) return nullptr;
  if (w->child()) return w->parent;
  // A top-level window reports its owner only when WS_POPUP is set.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

extern "C" HWND GetWindow(HWND window, UINT relation) {
  const Window* w = Valid(window);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // The window is in its own siblings list, so the list is not empty and self is found.
  const auto& siblings = SiblingsOf(*w);
  const auto self = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return self + 1 == siblings.end() ? nullptr : *(self + 1);
    case GW_HWNDPREV: return self == siblings.begin() ? nullptr : *(self - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

extern "C" HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  for (HWND top : TopLevels()) {
    const Window* w = FromHandle(top);
    if (className) {
      // An atom is matched by class identity and a name by case-insensitive text; windows of this
      // process are tried in z-order before remote::Find is asked.
      const WindowClass* wanted = FindClass(className);
      if (IS_INTRESOURCE(className) ? wanted != w->window_class
                                    : pocket::text::CompareNoCase(w->window_class->name, className) != 0)
        continue;
    }
    if (windowName && pocket::text::CompareNoCase(w->text, windowName) != 0) continue;
    return top;
  }
  if (HWND other = remote::Find(className, windowName)) return other;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

extern "C" int GetClassNameW(HWND window, LPWSTR className, int count) {
  const Window* w = Valid(window);
  if (!w || !className || count <= 0) return 0;
  // Copies at most count - 1 characters and always terminates; the result excludes the terminator,
  // so a buffer of 4 for the name Button receives But and returns 3.
  const size_t n = std::min(w->window_class->name.size(), static_cast<size_t>(count) - 1);
  std::copy_n(w->window_class->name.data(), n, className);
  className[n] = 0;
  return static_cast<int>(n);
}

// Placement.

extern "C" BOOL GetWindowRect(HWND window, LPRECT rect) {
  const Window* w = Valid(window);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  return TRUE;
}

extern "C" BOOL GetClientRect(HWND window, LPRECT rect) {
  const Window* w = Valid(window);
  if (!w || !rect) return FALSE;
  // Client rectangles start at 0,0; only the size comes from ClientRectOnScreen.
  const RECT client = ClientRectOnScreen(*w);
  *rect = {0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

extern "C" BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!Valid(window) || !point) return FALSE;
  const POINT origin = ClientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

extern "C" BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!Valid(window) || !point) return FALSE;
  const POINT origin = ClientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

extern "C" int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if ((from && !Valid(from)) || (to && !Valid(to))) return 0;
  // Both ends go through client origins, null meaning the screen; from a window whose client area
  // starts at (10,40) to the screen, dx is 10 and dy 40, packed as the low and high words of the
  // result.
  const POINT a = ClientOrigin(from), b = ClientOrigin(to);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

// The device draws no caption or menu in a window's frame (the task bar and
// the menu bar are windows of their own): the frame is the border alone.
extern "C" BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The menu flag is ignored; with WS_BORDER, {0,0,100,50} becomes {-1,-1,101,51}.
  const int border = BorderWidth(style, exStyle);
  InflateRect(rect, border, border);
  return TRUE;
}

extern "C" BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace {

// The deepest visible, enabled child under a point; children answering
// HTTRANSPARENT to WM_NCHITTEST let the point through to what lies beneath.
HWND FindChild(HWND parent, POINT screen) {
  // Children are tried topmost first. A disabled child under the point ends the search at the
  // parent, hiding whatever lies beneath it.
  for (HWND child : FromHandle(parent)->children) {
    const Window* c = FromHandle(child);
    if (!c->visible() || !PtInRect(&c->rect, screen)) continue;
    if (!c->enabled()) return parent;
    // A child is asked for its hit-test code only after it passes the visibility, position and
    // enabled checks.
    if (SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
    return FindChild(child, screen);
  }
  return parent;
}

}  // namespace

extern "C" HWND WindowFromPoint(POINT point) {
  for (HWND top : TopLevels()) {
    const Window* w = FromHandle(top);
    // The topmost visible top-level window under the point decides alone; if it is disabled the
    // result is null even when another window lies beneath.
    if (!w->visible() || !PtInRect(&w->rect, point)) continue;
    return w->enabled() ? FindChild(top, point) : nullptr;
  }
  return nullptr;
}

extern "C" HWND ChildWindowFromPoint(HWND parent, POINT point) {
  const Window* w = Valid(parent);
  if (!w) return nullptr;
  ClientToScreen(parent, &point);
  // The point arrives in the parent's client coordinates. Only direct children are tested, in
  // z-order and without any visibility or enabled check; a point on the parent but on no child
  // returns the parent.
  if (!PtInRect(&w->rect, point)) return nullptr;
  for (HWND child : w->children)
    if (PtInRect(&FromHandle(child)->rect, point)) return child;
  return parent;
}

// Text.

extern "C" BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!Valid(window)) return FALSE;
  // The text goes through WM_SETTEXT, so the window procedure decides what is kept.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != FALSE;
}

extern "C" int GetWindowTextW(HWND window, LPWSTR text, int count) {
  if (!Valid(window) || !text || count <= 0) return 0;
  // Terminated up front, so the buffer holds a string even if the handler writes nothing.
  text[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(text)));
}

extern "C" int GetWindowTextLengthW(HWND window) {
  if (!Valid(window)) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// Window data.

namespace {

// `width` is how many extra window bytes the call reads or writes: 4 for the
// 32-bit calls, 8 for the pointer-sized ones.
LONG_PTR GetLong(HWND window, int index, size_t width) {
  Window* w = Valid(window);
  if (!w) return 0;
  switch (index) {
    // Style bits are cut to LONG, so the pointer-sized call returns the same sign-extended value
    // as the 32-bit one.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // A child gives its parent, a top-level window its owner.
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->child() ? w->parent : w->owner);
    default: break;
  }
  if (w->dialog && index == DWL_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog_proc);
  // Fixed indices come first; only indices none of them claim reach the extra bytes.
  if (LONG_PTR* slot = Slot(*w, index)) return *slot;
  if (InExtra(*w, index, width)) {
    // The 32-bit call reads four bytes into a LONG, so the value is sign-extended into the
    // LONG_PTR result.
    if (width == sizeof(LONG)) {
      LONG value = 0;
      std::copy_n(w->extra.data() + index, width, reinterpret_cast<unsigned char*>(&value));
      return value;
    }
    LONG_PTR value = 0;
    std::copy_n(w->extra.data() + index, width, reinterpret_cast<unsigned char*>(&value));
    return value;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetLong(HWND window, int index, LONG_PTR value, size_t width) {
  Window* w = Valid(window);
  if (!w) return 0;
  // The value before the change is read first and returned once the change is made.
  const LONG_PTR old = GetLong(window, index, width);
  switch (index) {
    case GWL_STYLE: {
      STYLESTRUCT change{w->style, static_cast<DWORD>(value)};
      // WM_STYLECHANGING handlers may edit styleNew, and whatever it holds afterwards is stored;
      // no repaint or repositioning follows.
      SendMessageW(window, WM_STYLECHANGING, GWL_STYLE, reinterpret_cast<LPARAM>(&change));
      if (!(w = FromHandle(window))) return old;
      w->style = change.styleNew;
      SendMessageW(window, WM_STYLECHANGED, GWL_STYLE, reinterpret_cast<LPARAM>(&change));
      return old;
    }
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); return old;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); return old;
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    default: break;
  }
  if (w->dialog && index == DWL_DLGPROC) {
    w->dialog_proc = reinterpret_cast<DLGPROC>(value);
    return old;
  }
  if (LONG_PTR* slot = Slot(*w, index)) {
    *slot = value;
    return old;
  }
  if (InExtra(*w, index, width)) {
    // The 32-bit call stores the low four bytes of value; the pointer-sized call stores all of it.
    const LONG narrow = static_cast<LONG>(value);
    const void* source = width == sizeof(LONG) ? static_cast<const void*>(&narrow) : &value;
    std::copy_n(static_cast<const unsigned char*>(source), width, w->extra.data() + index);
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

}  // namespace

extern "C" LONG_PTR GetWindowLongPtrW(HWND window, int index) { return GetLong(window, index, sizeof(LONG_PTR)); }

extern "C" LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  return SetLong(window, index, value, sizeof(LONG_PTR));
}

extern "C" LONG GetWindowLongW(HWND window, int index) {
  return static_cast<LONG>(GetLong(window, index, sizeof(LONG)));
}

extern "C" LONG SetWindowLongW(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetLong(window, index, value, sizeof(LONG)));
}
