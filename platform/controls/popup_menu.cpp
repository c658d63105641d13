// TrackPopupMenuEx: a menu as a top-level pop-up with a modal loop of its own.
// It holds the stylus while open: a tap outside closes it, a tap on an entry
// that is not greyed chooses it (an entry with a sub-menu opens that beside it).
// While open it tells which menu it shows (MN_GETHMENU) and where each entry
// is (GetMenuItemRect), so scripts find entries by their text.
#include <algorithm>
#include <vector>

#include "gdi/surface.h"
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"
#include "resources/menu.h"

namespace pocket::controls {
namespace {

using namespace kit;

constexpr int kSeparatorHeight = 5;
constexpr int kPadding = 4;
constexpr int kMarkWidth = 12;  // room for the check mark on the left and the sub-menu arrow on the right

struct Entry {
  UINT id = 0;
  UINT flags = 0;
  std::wstring text;
  HMENU submenu = nullptr;

  bool Separator() const { return flags & MF_SEPARATOR; }
  bool Choosable() const { return !Separator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

std::vector<Entry> EntriesOf(HMENU menu) {
  std::vector<Entry> entries;
  const auto* source = resources::MenuFromHandle(menu);
  if (!source) return entries;
  for (const auto& item : source->items)
    entries.push_back({item.id, item.flags, item.text, item.submenu});
  return entries;
}

struct Popup {
  HMENU menu = nullptr;
  std::vector<Entry> entries;
  int item_height = 0;
  int highlighted = -1;
  bool done = false;
  UINT chosen = 0;
  bool opens_submenu = false;  // set with `chosen` when the choice is a sub-menu
  HWND owner = nullptr;
};
StateTable<Popup*> popups;  // the loop owns the Popup; the window only points at it
std::vector<HWND> open_windows;  // open pop-ups, the latest (a sub-menu) last

int HeightOf(const Popup& popup, const Entry& entry) {
  return entry.Separator() ? kSeparatorHeight : popup.item_height;
}

int EntryAt(const Popup& popup, POINT point) {
  int y = 1;
  for (size_t i = 0; i < popup.entries.size(); ++i) {
    const int height = HeightOf(popup, popup.entries[i]);
    if (point.y >= y && point.y < y + height) return static_cast<int>(i);
    y += height;
  }
  return -1;
}

RECT EntryRect(HWND window, const Popup& popup, int index) {
  RECT client{};
  GetClientRect(window, &client);
  int y = 1;
  for (int i = 0; i < index; ++i) y += HeightOf(popup, popup.entries[static_cast<size_t>(i)]);
  return {client.left + 1, y, client.right - 1, y + HeightOf(popup, popup.entries[static_cast<size_t>(index)])};
}

void Highlight(HWND window, Popup& popup, int index) {
  if (popup.highlighted == index) return;
  popup.highlighted = index;
  InvalidateRect(window, nullptr, FALSE);
}

void Finish(Popup& popup, UINT chosen) {
  popup.done = true;
  popup.chosen = chosen;
}

void Choose(Popup& popup, int index) {
  if (index < 0) return;
  const Entry& entry = popup.entries[static_cast<size_t>(index)];
  if (!entry.Choosable()) return;
  Finish(popup, entry.id);
  popup.opens_submenu = entry.submenu != nullptr;
}

void Paint(HWND window, Popup* const& shown, HDC dc, const RECT& client) {
  if (!shown) return;
  const Popup& popup = *shown;
  FillSysColor(dc, client, COLOR_MENU);
  FrameSysColor(dc, client, COLOR_WINDOWFRAME);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < popup.entries.size(); ++i) {
    const Entry& entry = popup.entries[i];
    const RECT row = EntryRect(window, popup, static_cast<int>(i));
    if (entry.Separator()) {
      const int y = (row.top + row.bottom) / 2;
      FillSysColor(dc, {row.left + 2, y, row.right - 2, y + 1}, COLOR_BTNSHADOW);
      continue;
    }
    const bool lit = static_cast<int>(i) == popup.highlighted && entry.Choosable();
    if (lit) FillSysColor(dc, row, COLOR_HIGHLIGHT);
    const int colour = !entry.Choosable() ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(colour));
    RECT text{row.left + kMarkWidth, row.top, row.right - kMarkWidth, row.bottom};
    const size_t tab = entry.text.find(L'\t');
    const std::wstring label = entry.text.substr(0, tab);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::wstring::npos) {
      const std::wstring keys = entry.text.substr(tab + 1);
      DrawTextW(dc, keys.c_str(), static_cast<int>(keys.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    const int cy = (row.top + row.bottom) / 2;
    if (entry.flags & MF_CHECKED) {
      const HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(colour));
      const HGDIOBJ old_pen = SelectObject(dc, pen);
      MoveToEx(dc, row.left + 3, cy, nullptr);
      LineTo(dc, row.left + 5, cy + 3);
      LineTo(dc, row.left + 10, cy - 3);
      SelectObject(dc, old_pen);
      DeleteObject(pen);
    }
    if (entry.submenu) DrawSmallArrow(dc, {row.right - 7, cy}, Arrow::kRight, colour);
  }
}

void Step(HWND window, Popup& popup, int direction) {
  const int count = static_cast<int>(popup.entries.size());
  int index = popup.highlighted;
  for (int tries = 0; tries < count; ++tries) {
    index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
    if (!popup.entries[static_cast<size_t>(index)].Separator()) {
      Highlight(window, popup, index);
      return;
    }
  }
}

void KeyDown(HWND window, Popup& popup, WPARAM key) {
  switch (key) {
    case VK_UP: Step(window, popup, -1); break;
    case VK_DOWN: Step(window, popup, +1); break;
    case VK_RETURN:
    case VK_RIGHT: Choose(popup, popup.highlighted); break;
    case VK_ESCAPE:
    case VK_LEFT: Finish(popup, 0); break;
  }
}

LRESULT Answer(HWND window, Popup* const& shown, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) std::erase(open_windows, window);
  if (!shown) return DefWindowProcW(window, message, wParam, lParam);
  Popup& popup = *shown;
  switch (message) {
    case WM_LBUTTONDOWN: {
      RECT client{};
      GetClientRect(window, &client);
      if (!Contains(client, PointOf(lParam))) Finish(popup, 0);
      else Highlight(window, popup, EntryAt(popup, PointOf(lParam)));
      return 0;
    }
    case WM_MOUSEMOVE:
      Highlight(window, popup, EntryAt(popup, PointOf(lParam)));
      return 0;
    case WM_LBUTTONUP: {
      RECT client{};
      GetClientRect(window, &client);
      if (Contains(client, PointOf(lParam))) Choose(popup, EntryAt(popup, PointOf(lParam)));
      return 0;
    }
    case WM_KEYDOWN:
      KeyDown(window, popup, wParam);
      return 0;
    case WM_CANCELMODE:
      Finish(popup, 0);
      return 0;
    case MN_GETHMENU:
      return reinterpret_cast<LRESULT>(popup.menu);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"#32768", ControlProc<popups, Paint, Answer>);

SIZE Measure(Popup& popup) {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  popup.item_height = LineHeight(dc) + 2 * kPadding;
  SIZE size{0, 2};
  for (const Entry& entry : popup.entries) {
    size.cy += HeightOf(popup, entry);
    SIZE text{};
    GetTextExtentPoint32W(dc, entry.text.c_str(), static_cast<int>(entry.text.size()), &text);
    size.cx = std::max(size.cx, text.cx + 2 * kMarkWidth + (entry.text.find(L'\t') != std::wstring::npos ? 12 : 0));
  }
  size.cx += 2;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

POINT Place(SIZE size, UINT flags, int x, int y) {
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  x = std::clamp(x, 0, std::max(0, gdi::kScreenWidth - static_cast<int>(size.cx)));
  y = std::clamp(y, 0, std::max(0, gdi::kScreenHeight - static_cast<int>(size.cy)));
  return {x, y};
}

bool IsKey(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

// Shows one menu and runs the loop until it is chosen from or closed; a chosen
// sub-menu opens beside its entry and its choice becomes this menu's. The
// owner may change the menu first (WM_INITMENUPOPUP: the menu, and the
// position of the entry that opened it).
UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner, int position = 0) {
  if (owner) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
  Popup popup;
  popup.menu = menu;
  popup.entries = EntriesOf(menu);
  popup.owner = owner;
  if (popup.entries.empty()) return 0;
  const SIZE size = Measure(popup);
  const POINT at = Place(size, flags, x, y);
  // Never activated: the owner stays the foreground window while the menu is open.
  const HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"#32768", nullptr, WS_POPUP, at.x, at.y,
                                      size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  if (!window) return 0;
  popups.Of(window) = &popup;
  open_windows.push_back(window);
  SetWindowPos(window, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  for (;;) {
    HoldStylus(window);
    MSG msg{};
    while (!popup.done) {
      if (!GetMessageW(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        Finish(popup, 0);
        break;
      }
      if (IsKey(msg.message)) msg.hwnd = window;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (!popup.done && GetCapture() != window) Finish(popup, 0);
    }
    if (!popup.opens_submenu) break;
    const int index = popup.highlighted;
    const RECT row = EntryRect(window, popup, index);
    POINT corner{row.right, row.top};
    ClientToScreen(window, &corner);
    const UINT chosen = Track(popup.entries[static_cast<size_t>(index)].submenu, 0, corner.x, corner.y, owner, index);
    popup.done = chosen != 0;
    popup.chosen = chosen;
    popup.opens_submenu = false;
    if (popup.done) break;
  }
  ReleaseStylus(window);
  DestroyWindow(window);
  return popup.chosen;
}

// The open pop-up showing `menu`, the latest first. Whatever window the
// caller names, the pop-up's own or its owner, the menu window is found as
// the platform does for a null one.
HWND OpenWindowOf(HMENU menu) {
  for (auto open = open_windows.rbegin(); open != open_windows.rend(); ++open)
    if (popups.Of(*open)->menu == menu) return *open;
  return nullptr;
}

}  // namespace
}  // namespace pocket::controls

extern "C" BOOL GetMenuItemRect(HWND, HMENU menu, UINT item, LPRECT rect) {
  using namespace pocket::controls;
  const HWND open = OpenWindowOf(menu);
  if (!open || !rect) return FALSE;
  const Popup& popup = *popups.Of(open);
  if (item >= popup.entries.size()) return FALSE;
  *rect = EntryRect(open, popup, static_cast<int>(item));
  MapWindowPoints(open, nullptr, reinterpret_cast<POINT*>(rect), 2);
  return TRUE;
}

extern "C" BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  const UINT chosen = pocket::controls::Track(menu, flags, x, y, owner);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen != 0 && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}
