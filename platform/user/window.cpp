// The window table and tree: creation, destruction, showing and placement.
#include "user/window.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "user/focus.h"
#include "user/paint.h"
#include "user/remote.h"
#include "user/timers.h"

namespace pocket::user {
namespace {

// The area below the 26-pixel task bar, where CW_USEDEFAULT puts top-level windows.
constexpr RECT kDefaultTopLevel{0, 26, 240, 320};

// Owns every Window of the process by handle; erasing an entry frees the Window, so pointers from
// FromHandle die with it.
std::map<HWND, std::unique_ptr<Window>>& Table() {
  static std::map<HWND, std::unique_ptr<Window>> table;
  return table;
}

// Top-level handles in z-order, topmost first; child windows are listed in their parent's children
// instead.
std::vector<HWND>& TopLevelList() {
  static std::vector<HWND> list;
  return list;
}

// The pid fills the high 32 bits and the serial sits above the low four bits, which stay zero:
// serial 1 of process 7 gives (7 << 32) | 0x10.
HWND NewHandle() {
  static uint64_t serial = 0;
  return reinterpret_cast<HWND>((static_cast<uint64_t>(getpid()) << 32) | (++serial << 4));
}


// Window rectangles are in screen coordinates, so a move must shift every descendant by the same
// amount.
void OffsetTree(Window& w, int dx, int dy) {
  OffsetRect(&w.rect, dx, dy);
  for (HWND child : w.children) OffsetTree(*FromHandle(child), dx, dy);
}

void Unlink(Window& w) {
  auto& siblings = SiblingsOf(w);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

bool Topmost(HWND h) { return (FromHandle(h)->ex_style & WS_EX_TOPMOST) != 0; }

// Puts a window at the top (or bottom) of its band: topmost top-level
// windows stay above the others, owned windows above their owner.
void LinkAt(Window& w, HWND insertAfter) {
  auto& siblings = SiblingsOf(w);
  // Unlinking first means the searches below see the list without this window; an insertAfter
  // naming the window itself is then not found and the window lands at the end.
  Unlink(w);
  auto position = siblings.end();
  // All three raise the window; a top-level window that is not topmost stops at the first
  // non-topmost sibling, so it stays below every topmost one, while children and topmost windows
  // go to the very front.
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    position = siblings.begin();
    if (!w.child() && !(w.ex_style & WS_EX_TOPMOST))
      position = std::find_if(siblings.begin(), siblings.end(), [](HWND h) { return !Topmost(h); });
  } else if (insertAfter == HWND_BOTTOM) {
    // Goes to the end, except that a topmost top-level window stops just above the first
    // non-topmost sibling, at the bottom of its band.
    position = siblings.end();
    if (!w.child() && (w.ex_style & WS_EX_TOPMOST))
      position = std::find_if(siblings.begin(), siblings.end(), [](HWND h) { return !Topmost(h); });
  } else if (auto after = std::find(siblings.begin(), siblings.end(), insertAfter); after != siblings.end()) {
    // Directly below insertAfter; an insertAfter that is not a sibling leaves the window at the
    // end.
    position = after + 1;
  }
  siblings.insert(position, w.handle);
  // Owned windows go back above an owner that moved over them.
  if (!w.child()) {
    // Each owned window found below its owner is moved to just above it; because they are taken in
    // list order, the owned windows keep their order among themselves.
    std::vector<HWND> owned;
    for (HWND h : siblings)
      if (FromHandle(h)->owner == w.handle) owned.push_back(h);
    for (HWND h : owned) {
      auto& list = TopLevelList();
      auto self = std::find(list.begin(), list.end(), w.handle);
      auto it = std::find(list.begin(), list.end(), h);
      if (it > self) {
        list.erase(it);
        list.insert(std::find(list.begin(), list.end(), w.handle), h);
      }
    }
  }
}

// Preorder: a window, then each child's subtree in z-order.
void CollectTree(HWND h, std::vector<HWND>& out) {
  out.push_back(h);
  for (HWND child : FromHandle(h)->children) CollectTree(child, out);
}

// WM_DESTROY goes to a window before its children, WM_NCDESTROY after them.
void DestroyTree(HWND h) {
  // Marking first lets a DestroyWindow call on this window during teardown return at once.
  FromHandle(h)->destroying = true;
  SendMessageW(h, WM_DESTROY, 0, 0);
  // Copied, because WM_DESTROY handlers may destroy children and change the list; each child is
  // looked up again before recursing.
  std::vector<HWND> children = FromHandle(h)->children;
  for (HWND child : children)
    if (FromHandle(child)) DestroyTree(child);
  SendMessageW(h, WM_NCDESTROY, 0, 0);
  // Timers go and the window leaves its siblings list before its table entry, and with it the
  // Window, is freed.
  KillTimersOf(h);
  Unlink(*FromHandle(h));
  Table().erase(h);
}

}  // namespace

Window* FromHandle(HWND handle) {
  auto found = Table().find(handle);
  return found == Table().end() ? nullptr : found->second.get();
}

const std::vector<HWND>& TopLevels() { return TopLevelList(); }

// Children are removed before their parent is freed, so a window's parent is still in the table.
std::vector<HWND>& SiblingsOf(const Window& window) {
  return window.parent ? FromHandle(window.parent)->children : TopLevelList();
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> all;
  for (HWND top : TopLevelList()) CollectTree(top, all);
  return all;
}

// One pixel when any border or dialog frame style is set, else zero; no style gives a thicker
// frame.
int BorderWidth(DWORD style, DWORD ex_style) {
  return (style & (WS_BORDER | WS_DLGFRAME)) || (ex_style & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE)) ? 1 : 0;
}

RECT ClientRectOnScreen(const Window& window) {
  RECT r = window.rect;
  const int border = BorderWidth(window.style, window.ex_style);
  InflateRect(&r, -border, -border);
  // A bordered window one pixel wide at left 5 inflates to left 6 and right 5; right is raised to
  // 6, giving an empty client rectangle rather than an inverted one.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Climbs parent links; a window without a parent, owned or not, is its own top-level. An unknown
// handle gives null.
HWND TopLevelOf(HWND window) {
  Window* w = FromHandle(window);
  while (w && w->parent) w = FromHandle(w->parent);
  return w ? w->handle : nullptr;
}

// Walks up through parents only; an owner's visibility does not count.
bool IsShowing(const Window& window) {
  for (const Window* w = &window; w; w = w->parent ? FromHandle(w->parent) : nullptr)
    if (!w->visible()) return false;
  return true;
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const WindowClass* windowClass = FindClass(className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The class, parent and WS_CHILD checks all run before anything is allocated, so a failure
  // leaves no table entry.
  Window* parentWindow = parent ? FromHandle(parent) : nullptr;
  if (parent && !parentWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parentWindow) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.handle = NewHandle();
  w.window_class = windowClass;
  w.proc = windowClass->info.lpfnWndProc;
  w.instance = instance;
  w.style = style & ~WS_VISIBLE;  // shown once created, as ShowWindow would
  w.ex_style = exStyle;
  // A negative cbWndExtra gives no extra bytes.
  w.extra.resize(static_cast<size_t>(std::max(0, windowClass->info.cbWndExtra)));
  if (style & WS_CHILD) {
    w.parent = parent;
    // For a child, the menu argument is its control id.
    w.id = reinterpret_cast<UINT_PTR>(menu);
    const RECT client = ClientRectOnScreen(*parentWindow);
    // x and y are in the parent's client coordinates and are turned into screen ones.
    // CW_USEDEFAULT in x also zeroes y, and in width also zeroes height, so a defaulted child
    // starts empty at the parent's client origin.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w.rect = {client.left + x, client.top + y, client.left + x + std::max(0, width),
              client.top + y + std::max(0, height)};
  } else {
    // A top-level window's parent argument becomes its owner, lifted to that window's top-level.
    w.owner = parent ? TopLevelOf(parent) : nullptr;
    // Defaults fill the area below the task bar: origin 0,26, size 240 by 294.
    if (x == CW_USEDEFAULT) x = kDefaultTopLevel.left, y = kDefaultTopLevel.top;
    if (width == CW_USEDEFAULT)
      width = kDefaultTopLevel.right - kDefaultTopLevel.left, height = kDefaultTopLevel.bottom - kDefaultTopLevel.top;
    w.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  }
  const HWND handle = w.handle;
  // The window enters the table before any message is sent, so its procedure can look itself up
  // during WM_NCCREATE.
  Table()[handle] = std::move(owned);
  LinkAt(w, w.child() ? HWND_BOTTOM : HWND_TOP);  // children keep creation order, which is tab order

  // The style passed here still holds WS_VISIBLE if the caller gave it.
  CREATESTRUCTW create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  // A zero reply tears the window down through DestroyTree, without DestroyWindow's owned-window
  // and activation steps; the lookup covers a procedure that already destroyed it.
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    if (FromHandle(handle)) DestroyTree(handle);
    return nullptr;
  }
  if (!FromHandle(handle)) return nullptr;
  // A reply of -1 fails the call through a full DestroyWindow.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  Window* created = FromHandle(handle);
  if (!created) return nullptr;
  RECT client;
  GetClientRect(handle, &client);
  // WM_SIZE carries the client size; WM_MOVE carries the client origin relative to the parent's
  // client area, or to the screen for a top-level window.
  SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  POINT origin{0, 0};
  MapWindowPoints(handle, created->parent, &origin, 1);
  if (FromHandle(handle)) SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  // Each later step checks the handle again, since any handler could have destroyed the window.
  if (FromHandle(handle) && (style & WS_VISIBLE)) ShowWindow(handle, SW_SHOW);
  if (!(style & WS_CHILD)) remote::Publish();
  return FromHandle(handle) ? handle : nullptr;
}

extern "C" BOOL DestroyWindow(HWND window) {
  Window* w = FromHandle(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A second call during teardown succeeds without doing anything.
  if (w->destroying) return TRUE;
  w->destroying = true;
  // Owned windows go first.
  std::vector<HWND> owned;
  // Owned top-level windows are destroyed first, collected into a copy because destroying them
  // changes the list.
  for (HWND top : TopLevels())
    if (FromHandle(top)->owner == window) owned.push_back(top);
  for (HWND h : owned)
    if (FromHandle(h)) DestroyWindow(h);

  w = FromHandle(window);
  const HWND owner = w->owner;
  bool wasActive = false;
  std::vector<HWND> tree;
  CollectTree(window, tree);
  // ForgetWindow runs over the whole tree before any message; if any call reports true, activation
  // passes on through ActivateAfter with the owner saved before the Window is freed.
  for (HWND h : tree) wasActive |= ForgetWindow(h);
  // Clearing WS_VISIBLE before invalidating keeps the dying window out of the repaint of the area
  // it covered.
  if (IsShowing(*w)) {
    const RECT area = w->rect;
    w->style &= ~WS_VISIBLE;
    InvalidateScreenArea(area);
  }
  const bool topLevel = !w->child();
  DestroyTree(window);
  if (wasActive) ActivateAfter(owner);
  if (topLevel) remote::Publish();
  return TRUE;
}

extern "C" BOOL ShowWindow(HWND window, int command) {
  Window* w = FromHandle(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Returns the earlier visibility; SW_HIDE on a hidden window returns FALSE and sends nothing.
  const bool wasVisible = w->visible();
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    SendMessageW(window, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = FromHandle(window))) return TRUE;
    // Taken before WS_VISIBLE is cleared, so the area is invalidated only if the window was on
    // screen.
    const bool showing = IsShowing(*w);
    w->style &= ~WS_VISIBLE;
    if (showing) InvalidateScreenArea(w->rect);
    // Focus in a hidden child moves to its parent; a hidden top-level gives
    // activation away.
    std::vector<HWND> tree;
    CollectTree(window, tree);
    const HWND focus = GetFocus();
    if (w->child() && std::find(tree.begin(), tree.end(), focus) != tree.end()) SetFocus(w->parent);
    if (!w->child() && GetActiveWindow() == window) {
      ForgetWindow(window);
      ActivateAfter(w->owner);
    }
    return TRUE;
  }
  // Every command other than SW_HIDE just shows; none of them minimises or maximises here.
  if (!wasVisible) {
    SendMessageW(window, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = FromHandle(window))) return FALSE;
    w->style |= WS_VISIBLE;
    InvalidateTree(window);
  }
  // The no-activate commands leave activation alone; a disabled top-level window is shown but not
  // activated, children are not activated here, and an already visible top-level window is
  // activated again.
  const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
  if (!w->child() && activate && w->enabled()) SetActiveWindow(window);
  return wasVisible;
}

extern "C" BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = FromHandle(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // WM_WINDOWPOSCHANGING may rewrite pos, so position, size, insertAfter and flags are all read
  // from it afterwards.
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FromHandle(window))) return FALSE;
  }
  flags = pos.flags;
  const RECT old = w->rect;
  POINT origin{0, 0};
  // pos.x and pos.y are relative to the parent's client area; with the parent's client at (10,40),
  // x 5 puts the left edge at 15 on screen.
  if (w->parent) {
    const RECT client = ClientRectOnScreen(*FromHandle(w->parent));
    origin = {client.left, client.top};
  }
  RECT next = old;
  if (!(flags & SWP_NOMOVE)) OffsetRect(&next, origin.x + pos.x - old.left, origin.y + pos.y - old.top);
  if (!(flags & SWP_NOSIZE)) {
    // Negative sizes become zero.
    next.right = next.left + std::max(0, pos.cx);
    next.bottom = next.top + std::max(0, pos.cy);
  }
  const bool moved = next.left != old.left || next.top != old.top;
  const bool sized = (next.right - next.left) != (old.right - old.left) ||
                     (next.bottom - next.top) != (old.bottom - old.top);
  const bool wasShowing = IsShowing(*w);
  // Descendants are offset by the move; the window's own rect is then set outright, which also
  // carries the new size.
  if (moved) OffsetTree(*w, next.left - old.left, next.top - old.top);
  w->rect = next;
  if (!(flags & SWP_NOZORDER)) {
    // Topmost changes apply only to top-level windows and only when the z-order is not suppressed.
    if (pos.hwndInsertAfter == HWND_TOPMOST && !w->child()) w->ex_style |= WS_EX_TOPMOST;
    if (pos.hwndInsertAfter == HWND_NOTOPMOST && !w->child()) w->ex_style &= ~WS_EX_TOPMOST;
    LinkAt(*w, pos.hwndInsertAfter);
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  const bool showing = IsShowing(*w);
  if (!(flags & SWP_NOREDRAW)) {
    // The old area is repainted when the window leaves it or disappears; the tree is repainted
    // when it moves, resizes, appears, restacks or its frame changed. With SWP_NOREDRAW only a
    // window that just appeared is repainted.
    if (wasShowing && (moved || sized || !showing)) InvalidateScreenArea(old);
    if (showing && (moved || sized || !wasShowing || !(flags & SWP_NOZORDER) || (flags & SWP_FRAMECHANGED)))
      InvalidateTree(window);
  } else if (showing && !wasShowing) {
    InvalidateTree(window);
  }
  if (!w->child() && showing && !(flags & SWP_NOACTIVATE) && w->enabled()) SetActiveWindow(window);
  // SetActiveWindow can send messages whose handlers destroy the window.
  if (!FromHandle(window)) return TRUE;
  if (!showing && wasShowing && !w->child() && GetActiveWindow() == window) {
    ForgetWindow(window);
    ActivateAfter(w->owner);
  }
  // The final rectangle is reported in parent client coordinates, with SWP_NOMOVE or SWP_NOSIZE
  // added when nothing actually moved or resized.
  pos.x = next.left - origin.x;
  pos.y = next.top - origin.y;
  pos.cx = next.right - next.left;
  pos.cy = next.bottom - next.top;
  pos.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  if (FromHandle(window)) SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

extern "C" BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter is never used, because SWP_NOZORDER skips LinkAt.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

extern "C" BOOL BringWindowToTop(HWND window) {
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
