// "ListBox": a single-selection list of strings with item data, drawn with its
// own scroll bars. A list box that is a top-level pop-up is a combo box's
// dropped list: it reports to the window named by its creation parameter, a tap
// on an entry chooses it and a tap outside cancels.
#include <algorithm>
#include <cwctype>
#include <vector>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"
#include "kit/scroll_bar.h"

namespace pocket::controls {
namespace {

using namespace kit;

constexpr int kTextMargin = 2;
constexpr int kLineStep = 8;  // pixels per arrow step of the horizontal bar

struct Item {
  std::wstring text;
  LPARAM data = 0;
  int width = -1;  // measured in the list's font when first needed
};

enum class Tracking { kNone, kItems, kBar, kOutside };

struct ListBox {
  std::vector<Item> items;
  int selection = -1;
  int item_height = 0;  // LB_SETITEMHEIGHT; 0: from the font
  int font_height = 0;  // measured when first needed
  int extent = 0;       // LB_SETHORIZONTALEXTENT
  HWND reports_to = nullptr;  // a dropped list's combo box; else the parent
  bool focused = false;
  ScrollBar vbar{true};
  ScrollBar hbar{false};
  RECT items_area{};
  Tracking tracking = Tracking::kNone;
  int selection_at_down = -1;
  ScrollBar* dragged = nullptr;
  int drag_from = 0;
  POINT drag_start{};
};
StateTable<ListBox> lists;

bool IsDropList(HWND window) { return !(StyleOf(window) & WS_CHILD); }

// An owner-drawn list without LBS_HASSTRINGS (and every LBS_NODATA list)
// keeps no text: the lParam of the add, insert and find messages is the
// item's data, never a pointer.
bool KeepsText(HWND window) {
  const LONG style = StyleOf(window);
  if (style & LBS_NODATA) return false;
  return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}
bool Notifies(HWND window) { return IsDropList(window) || (StyleOf(window) & LBS_NOTIFY); }

int ItemHeight(HWND window, ListBox& list) {
  if (list.item_height > 0) return list.item_height;
  if (list.font_height == 0) list.font_height = LineHeightOf(window);
  return list.font_height + 2;
}

int WidestItem(HWND window, ListBox& list) {
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  int widest = 0;
  for (Item& item : list.items) {
    if (item.width < 0) {
      if (!dc) {
        dc = GetDC(window);
        old = SelectObject(dc, FontOf(window));
      }
      SIZE size{};
      GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      item.width = static_cast<int>(size.cx) + 2 * kTextMargin;
    }
    widest = std::max(widest, item.width);
  }
  if (dc) {
    SelectObject(dc, old);
    ReleaseDC(window, dc);
  }
  return widest;
}

int CountOf(const ListBox& list) { return static_cast<int>(list.items.size()); }
int VisibleRows(HWND window, ListBox& list) {
  return std::max(1, static_cast<int>(list.items_area.bottom - list.items_area.top) / ItemHeight(window, list));
}

// Places the items and the scroll bars inside the frame; a bar shows only when
// its content does not fit (LBS_DISABLENOSCROLL keeps the vertical one).
void Layout(HWND window, ListBox& list) {
  const RECT inside = InsideFrame(window);
  const LONG style = StyleOf(window);
  const int height = ItemHeight(window, list);
  const int widest = (style & WS_HSCROLL) ? std::max(list.extent, WidestItem(window, list)) : 0;
  bool vertical = false, horizontal = false;
  for (int pass = 0; pass < 2; ++pass) {
    const int width = inside.right - inside.left - (vertical ? kScrollBarSize : 0);
    const int rows = (inside.bottom - inside.top - (horizontal ? kScrollBarSize : 0)) / height;
    vertical = (style & WS_VSCROLL) && (CountOf(list) > rows || (style & LBS_DISABLENOSCROLL));
    horizontal = (style & WS_HSCROLL) && widest > width;
  }
  list.items_area = {inside.left, inside.top, inside.right - (vertical ? kScrollBarSize : 0),
                     inside.bottom - (horizontal ? kScrollBarSize : 0)};
  list.vbar.rect = vertical ? RECT{list.items_area.right, inside.top, inside.right, list.items_area.bottom} : RECT{};
  list.hbar.rect = horizontal ? RECT{inside.left, list.items_area.bottom, list.items_area.right, inside.bottom} : RECT{};
  list.vbar.total = CountOf(list);
  list.vbar.page = VisibleRows(window, list);
  list.vbar.pos = list.vbar.Clamp(list.vbar.pos);
  list.hbar.total = widest;
  list.hbar.page = std::max(1, static_cast<int>(list.items_area.right - list.items_area.left));
  list.hbar.pos = horizontal ? list.hbar.Clamp(list.hbar.pos) : 0;
}

void Refresh(HWND window, ListBox& list) {
  Layout(window, list);
  InvalidateRect(window, nullptr, FALSE);
}

void ScrollIntoView(HWND window, ListBox& list, int index) {
  Layout(window, list);
  if (index < 0) return;
  const int rows = VisibleRows(window, list);
  if (index < list.vbar.pos) list.vbar.pos = index;
  if (index >= list.vbar.pos + rows) list.vbar.pos = index - rows + 1;
  list.vbar.pos = list.vbar.Clamp(list.vbar.pos);
}

void SetSelection(HWND window, ListBox& list, int index) {
  list.selection = index;
  ScrollIntoView(window, list, index);
  InvalidateRect(window, nullptr, FALSE);
}

// The user moved the selection: the parent hears of it with LBS_NOTIFY.
void UserSelect(HWND window, ListBox& list, int index) {
  index = std::clamp(index, 0, CountOf(list) - 1);
  if (index == list.selection) return;
  SetSelection(window, list, index);
  if (Notifies(window)) Notify(window, LBN_SELCHANGE, list.reports_to);
}

int ItemAt(HWND window, ListBox& list, POINT point) {
  if (!Contains(list.items_area, point)) return -1;
  const int index = list.vbar.pos + (point.y - list.items_area.top) / ItemHeight(window, list);
  return index < CountOf(list) ? index : -1;
}

bool SameText(const std::wstring& a, const std::wstring& b, size_t length) {
  if (a.size() < length || b.size() < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return std::towlower(x) < std::towlower(y);
  });
}

// LB_FINDSTRING(EXACT): the first match after `after`, wrapping round the
// list; in a list without text, the first item whose data is `wanted`.
LRESULT Find(HWND window, const ListBox& list, WPARAM after, LPARAM wanted, bool exact) {
  const bool by_text = KeepsText(window);
  if (by_text && !wanted) return LB_ERR;
  const std::wstring text = by_text ? reinterpret_cast<LPCWSTR>(wanted) : L"";
  const int count = CountOf(list);
  const int start = static_cast<int>(after) < 0 || static_cast<int>(after) >= count ? -1 : static_cast<int>(after);
  for (int step = 1; step <= count; ++step) {
    const int index = (start + step) % count;
    const Item& item = list.items[static_cast<size_t>(index)];
    if (!by_text ? item.data == wanted
                 : (!exact || item.text.size() == text.size()) && SameText(item.text, text, text.size()))
      return index;
  }
  return LB_ERR;
}

LRESULT Insert(HWND window, ListBox& list, int index, LPARAM lParam) {
  if (index > CountOf(list)) return LB_ERR;
  const auto text = KeepsText(window) ? reinterpret_cast<LPCWSTR>(lParam) : nullptr;
  Item item{text ? text : L"", KeepsText(window) ? 0 : lParam};
  if (index < 0) index = CountOf(list);
  list.items.insert(list.items.begin() + index, std::move(item));
  if (list.selection >= index) ++list.selection;
  Refresh(window, list);
  return index;
}

LRESULT Add(HWND window, ListBox& list, LPARAM lParam) {
  if (!(StyleOf(window) & LBS_SORT) || !KeepsText(window)) return Insert(window, list, -1, lParam);
  const auto text = reinterpret_cast<LPCWSTR>(lParam);
  const std::wstring wanted = text ? text : L"";
  const auto at = std::upper_bound(list.items.begin(), list.items.end(), wanted,
                                   [](const std::wstring& a, const Item& b) { return LessIgnoringCase(a, b.text); });
  return Insert(window, list, static_cast<int>(at - list.items.begin()), lParam);
}

LRESULT Delete(HWND window, ListBox& list, int index) {
  if (index < 0 || index >= CountOf(list)) return LB_ERR;
  list.items.erase(list.items.begin() + index);
  if (list.selection == index) list.selection = -1;
  else if (list.selection > index) --list.selection;
  Refresh(window, list);
  return CountOf(list);
}

const Item* ItemOf(const ListBox& list, WPARAM index) {
  const auto i = static_cast<int>(index);
  return i >= 0 && i < CountOf(list) ? &list.items[static_cast<size_t>(i)] : nullptr;
}

void Paint(HWND window, ListBox& list, HDC dc, const RECT&) {
  Layout(window, list);
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW);
  FillRect(dc, &list.items_area, background);
  DrawFrame(window, dc);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text_colour = GetTextColor(dc);
  const int height = ItemHeight(window, list);
  const int line = LineHeight(dc);
  for (int index = list.vbar.pos, y = list.items_area.top; index < CountOf(list) && y < list.items_area.bottom;
       ++index, y += height) {
    RECT row{list.items_area.left, y, list.items_area.right, std::min<LONG>(y + height, list.items_area.bottom)};
    const bool selected = index == list.selection;
    if (selected) FillSysColor(dc, row, COLOR_HIGHLIGHT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour);
    const std::wstring& text = list.items[static_cast<size_t>(index)].text;
    ExtTextOutW(dc, row.left + kTextMargin - list.hbar.pos, y + (height - line) / 2, ETO_CLIPPED, &row, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
  }
  list.vbar.Paint(dc);
  list.hbar.Paint(dc);
  if (list.vbar.Shown() && list.hbar.Shown())
    FillSysColor(dc, {list.vbar.rect.left, list.hbar.rect.top, list.vbar.rect.right, list.hbar.rect.bottom},
                 COLOR_BTNFACE);
}

void ScrollBy(HWND window, ScrollBar& bar, ScrollBar::Part part) {
  const int line = bar.vertical ? 1 : kLineStep;
  switch (part) {
    case ScrollBar::Part::kLineBack: bar.pos = bar.Clamp(bar.pos - line); break;
    case ScrollBar::Part::kLineForward: bar.pos = bar.Clamp(bar.pos + line); break;
    case ScrollBar::Part::kPageBack: bar.pos = bar.Clamp(bar.pos - bar.page); break;
    case ScrollBar::Part::kPageForward: bar.pos = bar.Clamp(bar.pos + bar.page); break;
    default: return;
  }
  InvalidateRect(window, nullptr, FALSE);
}

void StylusDown(HWND window, ListBox& list, POINT point) {
  Layout(window, list);
  const bool drop_list = IsDropList(window);
  if (!drop_list) {
    SetFocus(window);
    HoldStylus(window);
  }
  RECT client{};
  GetClientRect(window, &client);
  if (!Contains(client, point)) {
    list.tracking = Tracking::kOutside;
    if (drop_list) Notify(window, LBN_SELCANCEL, list.reports_to);
    return;
  }
  for (ScrollBar* bar : {&list.vbar, &list.hbar}) {
    const ScrollBar::Part part = bar->HitTest(point);
    if (part == ScrollBar::Part::kNone) continue;
    list.tracking = Tracking::kBar;
    list.dragged = part == ScrollBar::Part::kThumb ? bar : nullptr;
    list.drag_from = bar->pos;
    list.drag_start = point;
    ScrollBy(window, *bar, part);
    return;
  }
  list.tracking = Tracking::kItems;
  list.selection_at_down = list.selection;
  const int index = ItemAt(window, list, point);
  if (index >= 0) {
    SetSelection(window, list, index);
  } else if (!drop_list && list.selection >= 0 && Contains(list.items_area, point)) {
    // A tap below the last entry takes the selection away.
    list.tracking = Tracking::kNone;
    SetSelection(window, list, -1);
    if (Notifies(window)) Notify(window, LBN_SELCANCEL, list.reports_to);
  }
}

void StylusMove(HWND window, ListBox& list, POINT point) {
  if (list.tracking == Tracking::kBar && list.dragged) {
    ScrollBar& bar = *list.dragged;
    bar.pos = bar.Dragged(list.drag_from, bar.vertical ? point.y - list.drag_start.y : point.x - list.drag_start.x);
    InvalidateRect(window, nullptr, FALSE);
  } else if (list.tracking == Tracking::kItems) {
    const int index = ItemAt(window, list, point);
    if (index >= 0 && index != list.selection) SetSelection(window, list, index);
  }
}

void StylusUp(HWND window, ListBox& list, POINT point) {
  const Tracking tracking = list.tracking;
  list.tracking = Tracking::kNone;
  list.dragged = nullptr;
  if (!IsDropList(window)) {
    ReleaseStylus(window);
    if (tracking == Tracking::kItems && list.selection != list.selection_at_down && Notifies(window))
      Notify(window, LBN_SELCHANGE, list.reports_to);
    return;
  }
  // A dropped list chooses the entry the stylus leaves, even the one already chosen.
  if (tracking == Tracking::kItems && ItemAt(window, list, point) >= 0) Notify(window, LBN_SELCHANGE, list.reports_to);
}

void KeyDown(HWND window, ListBox& list, WPARAM key) {
  if (list.items.empty()) return;
  const int rows = VisibleRows(window, list);
  const int at = list.selection;
  switch (key) {
    case VK_UP: UserSelect(window, list, at < 0 ? 0 : at - 1); break;
    case VK_DOWN: UserSelect(window, list, at + 1); break;
    case VK_PRIOR: UserSelect(window, list, at - rows + 1); break;
    case VK_NEXT: UserSelect(window, list, at < 0 ? rows - 1 : at + rows - 1); break;
    case VK_HOME: UserSelect(window, list, 0); break;
    case VK_END: UserSelect(window, list, CountOf(list) - 1); break;
  }
}

LRESULT CopyItemText(const ListBox& list, WPARAM index, LPARAM buffer) {
  const Item* item = ItemOf(list, index);
  if (!item || !buffer) return LB_ERR;
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy(item->text.begin(), item->text.end(), out);
  out[item->text.size()] = L'\0';
  return static_cast<LRESULT>(item->text.size());
}

LRESULT Answer(HWND window, ListBox& list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (RouteStylus(
          message, lParam, [&](POINT point) { StylusDown(window, list, point); },
          [&](POINT point) { StylusMove(window, list, point); }, [&](POINT point) { StylusUp(window, list, point); }))
    return 0;
  switch (message) {
    case LB_ADDSTRING: return Add(window, list, lParam);
    case LB_INSERTSTRING: return Insert(window, list, static_cast<int>(wParam), lParam);
    case LB_DELETESTRING: return Delete(window, list, static_cast<int>(wParam));
    case LB_RESETCONTENT:
      list.items.clear();
      list.selection = -1;
      list.vbar.pos = list.hbar.pos = 0;
      Refresh(window, list);
      return LB_OKAY;
    case LB_GETCOUNT: return CountOf(list);
    case LB_GETTEXT: return CopyItemText(list, wParam, lParam);
    case LB_GETTEXTLEN: {
      const Item* item = ItemOf(list, wParam);
      return item ? static_cast<LRESULT>(item->text.size()) : LB_ERR;
    }
    case LB_GETITEMDATA: {
      const Item* item = ItemOf(list, wParam);
      return item ? item->data : LB_ERR;
    }
    case LB_SETITEMDATA: {
      // -1 sets the data of every item.
      if (static_cast<int>(wParam) == -1) {
        for (Item& item : list.items) item.data = lParam;
        return LB_OKAY;
      }
      const Item* item = ItemOf(list, wParam);
      if (!item) return LB_ERR;
      list.items[wParam].data = lParam;
      return LB_OKAY;
    }
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
      // A single-selection list has no selection set to count or list.
      return LB_ERR;
    case LB_SETCURSEL: {
      const bool valid = ItemOf(list, wParam) != nullptr;
      SetSelection(window, list, valid ? static_cast<int>(wParam) : -1);
      return valid ? static_cast<LRESULT>(wParam) : LB_ERR;
    }
    case LB_GETCURSEL: return list.selection;
    case LB_FINDSTRING: return Find(window, list, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(window, list, wParam, lParam, true);
    case LB_SELECTSTRING: {
      const LRESULT found = Find(window, list, wParam, lParam, false);
      if (found != LB_ERR) SetSelection(window, list, static_cast<int>(found));
      return found;
    }
    case LB_GETTOPINDEX: return list.vbar.pos;
    case LB_SETTOPINDEX:
      if (!ItemOf(list, wParam)) return LB_ERR;
      Layout(window, list);
      list.vbar.pos = list.vbar.Clamp(static_cast<int>(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      if (!ItemOf(list, wParam) || !lParam) return LB_ERR;
      Layout(window, list);
      const int height = ItemHeight(window, list);
      const int top = list.items_area.top + (static_cast<int>(wParam) - list.vbar.pos) * height;
      *reinterpret_cast<RECT*>(lParam) = {list.items_area.left, top, list.items_area.right, top + height};
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT: return ItemHeight(window, list);
    case LB_SETITEMHEIGHT:
      list.item_height = LOWORD(lParam);
      Refresh(window, list);
      return LB_OKAY;
    case LB_GETHORIZONTALEXTENT: return list.extent;
    case LB_SETHORIZONTALEXTENT:
      list.extent = static_cast<int>(wParam);
      Refresh(window, list);
      return 0;
    case WM_CREATE:
      if (IsDropList(window))
        list.reports_to = static_cast<HWND>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
      break;
    case WM_SIZE:
      Refresh(window, list);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      list.focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      if (Notifies(window) && !IsDropList(window))
        Notify(window, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      KeyDown(window, list, wParam);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A new font: everything measured in the old one is measured again.
void FontChanged(HWND window, ListBox& list) {
  list.font_height = 0;
  for (Item& item : list.items) item.width = -1;
  Layout(window, list);
}

[[maybe_unused]] const bool kRegistered =
    RegisterControl(L"ListBox", ControlProc<lists, Paint, Answer, FontChanged>);

}  // namespace
}  // namespace pocket::controls
