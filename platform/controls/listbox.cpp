// "ListBox": a list of strings with item data, drawn with its own scroll bars
// or, owner-drawn, by its parent. One entry is selected, or with
// LBS_MULTIPLESEL and LBS_EXTENDEDSEL any number, kept beside the caret (the
// entry with the focus) and the anchor (where an extended range starts).
// A list box that is a top-level pop-up is a combo box's dropped list: it
// reports to the window named by its creation parameter, a tap on an entry
// chooses it and a tap outside cancels.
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
  int width = -1;   // measured in the list's font when first needed
  int height = 0;   // LBS_OWNERDRAWVARIABLE: what the parent measured
  bool selected = false;  // lists with more than one selection
};

enum class Tracking { kNone, kItems, kBar, kOutside };

struct ListBox {
  std::vector<Item> items;
  int selection = -1;   // a single-selection list's one entry
  int caret = 0;        // the entry with the focus
  int anchor = -1;      // where an extended selection's range starts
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
  std::vector<bool> selected_at_down;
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
bool IsMultiple(HWND window) { return StyleOf(window) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
// LBS_NOSEL: the entries are shown, never selected, by the user or the program.
bool IsSelectable(HWND window) { return !(StyleOf(window) & LBS_NOSEL); }
bool IsOwnerDrawn(HWND window) { return StyleOf(window) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool IsVariable(HWND window) { return StyleOf(window) & LBS_OWNERDRAWVARIABLE; }

int ItemHeight(HWND window, ListBox& list) {
  if (list.item_height > 0) return list.item_height;
  if (list.font_height == 0) list.font_height = LineHeightOf(window);
  return list.font_height + 2;
}

// The height of one entry: its own with LBS_OWNERDRAWVARIABLE, else the list's.
int RowHeight(HWND window, ListBox& list, int index) {
  if (IsVariable(window) && index >= 0 && index < static_cast<int>(list.items.size()) &&
      list.items[static_cast<size_t>(index)].height > 0)
    return list.items[static_cast<size_t>(index)].height;
  return ItemHeight(window, list);
}

// Who measures and draws an owner-drawn list's entries: a dropped list's combo box, else the parent.
HWND DrawingOwner(HWND window, const ListBox& list) { return list.reports_to ? list.reports_to : NotifyTarget(window); }

// WM_MEASUREITEM to the parent: once for a fixed owner-drawn list, for each
// new entry of a variable one. The answer is the entry's (or every entry's) height.
int Measure(HWND window, ListBox& list, int index, LPARAM data) {
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(index), 0,
                            static_cast<UINT>(ItemHeight(window, list)), static_cast<ULONG_PTR>(data)};
  RECT client{};
  GetClientRect(window, &client);
  measure.itemWidth = static_cast<UINT>(client.right);
  SendMessageW(DrawingOwner(window, list), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  return static_cast<int>(measure.itemHeight);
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

void Published(HWND window, const ListBox& list) {
  list.vbar.Publish(window);
  list.hbar.Publish(window);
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
  Published(window, list);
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
  list.vbar.Publish(window);
}

void SetSelection(HWND window, ListBox& list, int index) {
  list.selection = index;
  if (index >= 0) list.caret = index;
  ScrollIntoView(window, list, index);
  InvalidateRect(window, nullptr, FALSE);
}

void NotifyChange(HWND window, const ListBox& list) {
  if (Notifies(window)) Notify(window, LBN_SELCHANGE, list.reports_to);
}

std::vector<bool> SelectionSet(const ListBox& list) {
  std::vector<bool> set;
  for (const Item& item : list.items) set.push_back(item.selected);
  return set;
}

// Selects (or not) the entries from `first` to `last` in either order.
void SelectRange(ListBox& list, int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, CountOf(list) - 1);
  for (int i = first; i <= last; ++i) list.items[static_cast<size_t>(i)].selected = selected;
}

// An extended list: the entries from the anchor to `index` alone, as Shift
// with a tap or an arrow gives.
void ExtendTo(ListBox& list, int index) {
  for (Item& item : list.items) item.selected = false;
  SelectRange(list, list.anchor < 0 ? index : list.anchor, index, true);
}

// The caret moved by the user: a single or extended list selects what it
// reaches (an extended one, with Shift, the range from the anchor); a
// multiple-selection list only moves its focus.
void MoveCaret(HWND window, ListBox& list, int index, bool extend) {
  index = std::clamp(index, 0, CountOf(list) - 1);
  if (!IsSelectable(window)) {
    // The keys only scroll a list that cannot select.
    list.caret = index;
    ScrollIntoView(window, list, index);
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  if (!IsMultiple(window)) {
    if (index == list.selection) return;
    SetSelection(window, list, index);
    NotifyChange(window, list);
    return;
  }
  const std::vector<bool> before = SelectionSet(list);
  list.caret = index;
  if (StyleOf(window) & LBS_EXTENDEDSEL) {
    if (!extend) list.anchor = index;
    ExtendTo(list, index);
  }
  ScrollIntoView(window, list, index);
  InvalidateRect(window, nullptr, FALSE);
  if (SelectionSet(list) != before) NotifyChange(window, list);
}

int ItemAt(HWND window, ListBox& list, POINT point) {
  if (!Contains(list.items_area, point)) return -1;
  for (int index = list.vbar.pos, y = list.items_area.top; index < CountOf(list); ++index) {
    y += RowHeight(window, list, index);
    if (point.y < y) return index;
  }
  return -1;
}

// The rectangle of an entry as the list is scrolled (above the list when scrolled past).
RECT ItemRect(HWND window, ListBox& list, int index) {
  int top = list.items_area.top;
  for (int i = list.vbar.pos; i < index; ++i) top += RowHeight(window, list, i);
  for (int i = index; i < list.vbar.pos; ++i) top -= RowHeight(window, list, i);
  return {list.items_area.left, top, list.items_area.right, top + RowHeight(window, list, index)};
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
  if (IsVariable(window)) item.height = Measure(window, list, index, item.data);
  list.items.insert(list.items.begin() + index, std::move(item));
  if (list.selection >= index) ++list.selection;
  if (list.anchor >= index) ++list.anchor;
  if (list.caret >= index && CountOf(list) > 1) ++list.caret;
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
  if (list.anchor == index) list.anchor = -1;
  else if (list.anchor > index) --list.anchor;
  if (list.caret > index || list.caret == CountOf(list)) list.caret = std::max(0, list.caret - 1);
  Refresh(window, list);
  return CountOf(list);
}

const Item* ItemOf(const ListBox& list, WPARAM index) {
  const auto i = static_cast<int>(index);
  return i >= 0 && i < CountOf(list) ? &list.items[static_cast<size_t>(i)] : nullptr;
}

bool IsSelected(HWND window, const ListBox& list, int index) {
  return IsMultiple(window) ? list.items[static_cast<size_t>(index)].selected : index == list.selection;
}

// WM_DRAWITEM: the parent draws the entry in the list's device context.
void DrawOwnerItem(HWND window, const ListBox& list, HDC dc, int index, const RECT& row) {
  const Item& item = list.items[static_cast<size_t>(index)];
  UINT state = IsSelected(window, list, index) ? ODS_SELECTED : 0;
  if (list.focused && index == list.caret) state |= ODS_FOCUS;
  if (!IsWindowEnabled(window)) state |= ODS_DISABLED;
  DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                      state, window, dc, row, static_cast<ULONG_PTR>(item.data)};
  SendMessageW(DrawingOwner(window, list), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

void Paint(HWND window, ListBox& list, HDC dc, const RECT&) {
  Layout(window, list);
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW);
  FillRect(dc, &list.items_area, background);
  DrawFrame(window, dc);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text_colour = GetTextColor(dc);
  const int line = LineHeight(dc);
  const bool owner_drawn = IsOwnerDrawn(window);
  for (int index = list.vbar.pos, y = list.items_area.top; index < CountOf(list) && y < list.items_area.bottom;
       y += RowHeight(window, list, index), ++index) {
    const int height = RowHeight(window, list, index);
    RECT row{list.items_area.left, y, list.items_area.right, std::min<LONG>(y + height, list.items_area.bottom)};
    if (owner_drawn) {
      DrawOwnerItem(window, list, dc, index, {row.left, y, row.right, y + height});
      continue;
    }
    const bool selected = IsSelected(window, list, index);
    if (selected) FillSysColor(dc, row, COLOR_HIGHLIGHT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour);
    const std::wstring& text = list.items[static_cast<size_t>(index)].text;
    ExtTextOutW(dc, row.left + kTextMargin - list.hbar.pos, y + (height - line) / 2, ETO_CLIPPED, &row, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (IsMultiple(window) && list.focused && index == list.caret) DrawFocusRect(dc, &row);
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
  bar.Publish(window);
  InvalidateRect(window, nullptr, FALSE);
}

// A tap on an entry of a list with more than one selection: LBS_MULTIPLESEL
// turns the entry on or off; LBS_EXTENDEDSEL selects it alone, with Control
// turns it on or off, with Shift selects the range from the anchor.
void TapMultiple(HWND window, ListBox& list, int index) {
  Item& item = list.items[static_cast<size_t>(index)];
  list.caret = index;
  if ((StyleOf(window) & LBS_MULTIPLESEL) || GetKeyState(VK_CONTROL) < 0) {
    item.selected = !item.selected;
    list.anchor = index;
  } else if (GetKeyState(VK_SHIFT) < 0) {
    ExtendTo(list, index);
  } else {
    list.anchor = index;
    ExtendTo(list, index);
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
  if (!IsSelectable(window)) {
    list.tracking = Tracking::kNone;
    return;
  }
  list.tracking = Tracking::kItems;
  list.selection_at_down = list.selection;
  list.selected_at_down = SelectionSet(list);
  const int index = ItemAt(window, list, point);
  if (index >= 0 && IsMultiple(window)) {
    TapMultiple(window, list, index);
  } else if (index >= 0) {
    SetSelection(window, list, index);
  } else if (!drop_list && !IsMultiple(window) && list.selection >= 0 && Contains(list.items_area, point)) {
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
    bar.Publish(window);
    InvalidateRect(window, nullptr, FALSE);
  } else if (list.tracking == Tracking::kItems) {
    const int index = ItemAt(window, list, point);
    if (index < 0 || (StyleOf(window) & LBS_MULTIPLESEL)) return;
    if (StyleOf(window) & LBS_EXTENDEDSEL) {
      // Dragging stretches the range from the anchor.
      list.caret = index;
      ExtendTo(list, index);
      InvalidateRect(window, nullptr, FALSE);
    } else if (index != list.selection) {
      SetSelection(window, list, index);
    }
  }
}

void StylusUp(HWND window, ListBox& list, POINT point) {
  const Tracking tracking = list.tracking;
  list.tracking = Tracking::kNone;
  list.dragged = nullptr;
  if (!IsDropList(window)) {
    ReleaseStylus(window);
    const bool changed = IsMultiple(window) ? SelectionSet(list) != list.selected_at_down
                                            : list.selection != list.selection_at_down;
    if (tracking == Tracking::kItems && changed) NotifyChange(window, list);
    return;
  }
  // A dropped list chooses the entry the stylus leaves, even the one already chosen.
  if (tracking == Tracking::kItems && ItemAt(window, list, point) >= 0) Notify(window, LBN_SELCHANGE, list.reports_to);
}

void KeyDown(HWND window, ListBox& list, WPARAM key) {
  if (list.items.empty()) return;
  const int rows = VisibleRows(window, list);
  const bool multiple = IsMultiple(window);
  const int at = multiple || !IsSelectable(window) ? list.caret : list.selection;
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_UP: MoveCaret(window, list, at < 0 ? 0 : at - 1, extend); break;
    case VK_DOWN: MoveCaret(window, list, at + 1, extend); break;
    case VK_PRIOR: MoveCaret(window, list, at - rows + 1, extend); break;
    case VK_NEXT: MoveCaret(window, list, at < 0 ? rows - 1 : at + rows - 1, extend); break;
    case VK_HOME: MoveCaret(window, list, 0, extend); break;
    case VK_END: MoveCaret(window, list, CountOf(list) - 1, extend); break;
    case VK_SPACE:
      // The space bar turns the entry with the focus on or off.
      if (!(StyleOf(window) & LBS_MULTIPLESEL)) break;
      list.items[static_cast<size_t>(list.caret)].selected = !list.items[static_cast<size_t>(list.caret)].selected;
      list.anchor = list.caret;
      InvalidateRect(window, nullptr, FALSE);
      NotifyChange(window, list);
      break;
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
      list.selection = list.anchor = -1;
      list.caret = 0;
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
      // -1 sets the data of every item. Only an error is documented
      // (LB_ERR); success answers TRUE, never 0.
      if (static_cast<int>(wParam) == -1) {
        for (Item& item : list.items) item.data = lParam;
        return TRUE;
      }
      const Item* item = ItemOf(list, wParam);
      if (!item) return LB_ERR;
      list.items[wParam].data = lParam;
      return TRUE;
    }
    case LB_GETSELCOUNT:
      // A single-selection list has no selection set to count or list.
      if (!IsMultiple(window)) return LB_ERR;
      return static_cast<LRESULT>(
          std::count_if(list.items.begin(), list.items.end(), [](const Item& item) { return item.selected; }));
    case LB_GETSELITEMS: {
      if (!IsMultiple(window) || !lParam) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int copied = 0;
      for (int i = 0; i < CountOf(list) && copied < static_cast<int>(wParam); ++i)
        if (list.items[static_cast<size_t>(i)].selected) out[copied++] = i;
      return copied;
    }
    case LB_GETSEL: {
      const Item* item = ItemOf(list, wParam);
      if (!item) return LB_ERR;
      return IsSelected(window, list, static_cast<int>(wParam)) ? 1 : 0;
    }
    case LB_SETSEL: {
      // lParam -1: every entry.
      const int index = static_cast<int>(lParam);
      if (!IsMultiple(window) || !IsSelectable(window) || (index != -1 && !ItemOf(list, static_cast<WPARAM>(index))))
        return LB_ERR;
      if (index == -1) SelectRange(list, 0, CountOf(list) - 1, wParam != 0);
      else SelectRange(list, index, index, wParam != 0);
      if (index >= 0) ScrollIntoView(window, list, index);
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    }
    case LB_SELITEMRANGE:
      if (!IsMultiple(window) || !IsSelectable(window)) return LB_ERR;
      SelectRange(list, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    case LB_SELITEMRANGEEX: {
      // first <= last selects the range; last < first takes it away.
      const int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
      if (!IsMultiple(window) || !IsSelectable(window)) return LB_ERR;
      SelectRange(list, first, last, first <= last);
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    }
    case LB_SETANCHORINDEX:
      if (!ItemOf(list, wParam)) return LB_ERR;
      list.anchor = static_cast<int>(wParam);
      return LB_OKAY;
    case LB_GETANCHORINDEX: return list.anchor;
    case LB_SETCARETINDEX:
      if (!ItemOf(list, wParam)) return LB_ERR;
      list.caret = static_cast<int>(wParam);
      // lParam FALSE scrolls the entry fully into view, TRUE accepts it partly shown.
      if (!lParam) ScrollIntoView(window, list, list.caret);
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    case LB_GETCARETINDEX: return IsMultiple(window) || list.selection < 0 ? list.caret : list.selection;
    case LB_SETCURSEL: {
      // Only a single-selection list has one selection to set.
      if (IsMultiple(window) || !IsSelectable(window)) return LB_ERR;
      const bool valid = ItemOf(list, wParam) != nullptr;
      SetSelection(window, list, valid ? static_cast<int>(wParam) : -1);
      return valid ? static_cast<LRESULT>(wParam) : LB_ERR;
    }
    case LB_GETCURSEL: return IsMultiple(window) ? list.caret : list.selection;
    case LB_FINDSTRING: return Find(window, list, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(window, list, wParam, lParam, true);
    case LB_SELECTSTRING: {
      if (IsMultiple(window) || !IsSelectable(window)) return LB_ERR;
      const LRESULT found = Find(window, list, wParam, lParam, false);
      if (found != LB_ERR) SetSelection(window, list, static_cast<int>(found));
      return found;
    }
    case LB_GETTOPINDEX: return list.vbar.pos;
    case LB_SETTOPINDEX:
      if (!ItemOf(list, wParam)) return LB_ERR;
      Layout(window, list);
      list.vbar.pos = list.vbar.Clamp(static_cast<int>(wParam));
      list.vbar.Publish(window);
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      if (!ItemOf(list, wParam) || !lParam) return LB_ERR;
      Layout(window, list);
      *reinterpret_cast<RECT*>(lParam) = ItemRect(window, list, static_cast<int>(wParam));
      return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
      // The nearest entry, and in the high word whether the point lies outside the entries.
      Layout(window, list);
      const POINT point = PointOf(lParam);
      const int index = ItemAt(window, list, point);
      if (index >= 0) return MAKELONG(index, 0);
      const int nearest = point.y < list.items_area.top ? list.vbar.pos : std::max(0, CountOf(list) - 1);
      return MAKELONG(nearest, 1);
    }
    case LB_GETITEMHEIGHT: return RowHeight(window, list, static_cast<int>(wParam));
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(lParam);
      if (height <= 0 || height > 255) return LB_ERR;
      // A variable owner-drawn list sets the one entry; every other list all of them.
      if (IsVariable(window)) {
        if (!ItemOf(list, wParam)) return LB_ERR;
        list.items[wParam].height = height;
      } else {
        list.item_height = height;
      }
      Refresh(window, list);
      return LB_OKAY;
    }
    case LB_GETLISTBOXINFO:
      Layout(window, list);
      return VisibleRows(window, list);
    case LB_GETHORIZONTALEXTENT: return list.extent;
    case LB_SETHORIZONTALEXTENT:
      list.extent = static_cast<int>(wParam);
      Refresh(window, list);
      return 0;
    case WM_CREATE:
      if (IsDropList(window))
        list.reports_to = static_cast<HWND>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
      if (StyleOf(window) & LBS_OWNERDRAWFIXED) list.item_height = std::max(1, Measure(window, list, 0, 0));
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

extern "C" DWORD GetListBoxInfo(HWND list) {
  return static_cast<DWORD>(SendMessageW(list, LB_GETLISTBOXINFO, 0, 0));
}
