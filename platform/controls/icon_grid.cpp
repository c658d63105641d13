/*
 * Keeps one grid state per window in `states` and lays items out three to a row, in cells 72
 * pixels high. `Content` is called before each use of the geometry: it works out the scroll bar's
 * total, page, position and place from the client size, and `ItemRect`, `ItemAt`, painting and
 * scrolling all build on it. Stylus input goes through `RouteStylus`. Down either presses an item
 * or acts on the bar, move drags the thumb or drops the press, and up activates the item that was
 * pressed and released on. Besides `IGM_ADDITEM`, the grid answers the list view's count, text,
 * rectangle and ensure-visible messages.
 */
#include "controls/icon_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"
#include "kit/scroll_bar.h"

namespace pocket::controls {
namespace {

using namespace kit;

// Each column is a third of the content width, rounded down, so 239 pixels gives 79-pixel cells
// and leaves the last 2 pixels unused.
constexpr int kColumns = 3;
constexpr int kCellHeight = 72;
constexpr int kIconSize = 32;
constexpr int kIconTop = 6;
constexpr int kLabelTop = kIconTop + kIconSize + 4;
// One arrow step scrolls a third of a cell, 24 pixels.
constexpr int kLineStep = kCellHeight / 3;

struct Item {
  std::wstring name;
  HICON icon = nullptr;
};

struct IconGrid {
  std::vector<Item> items;
  ScrollBar bar{true};
  int pressed = -1;  // the item under the stylus, -1: none
  bool dragging = false;
  // The bar position and stylus point when the thumb was pressed; a drag always measures from
  // these, not from the previous move.
  int drag_from = 0;
  POINT drag_start{};
};

StateTable<IconGrid> states;

// Rounds up, so 7 items need 3 rows and no items need none.
int Rows(const IconGrid& grid) { return (static_cast<int>(grid.items.size()) + kColumns - 1) / kColumns; }

// Places the bar; the content is as wide as the client less a shown bar.
RECT Content(HWND window, IconGrid& grid) {
  RECT client{};
  GetClientRect(window, &client);
  const int height = client.bottom - client.top;
  grid.bar.total = Rows(grid) * kCellHeight;
  grid.bar.page = std::max(1, height);
  // Clamped again because `total` and `page` may have changed since the last call, after an added
  // item or a resize.
  grid.bar.pos = grid.bar.Clamp(grid.bar.pos);
  // With a 240-pixel client, four rows (288 pixels) need the bar and three rows (216) do not.
  const bool scrolls = grid.bar.total > height;
  grid.bar.rect = scrolls ? RECT{client.right - kScrollBarSize, client.top, client.right, client.bottom} : RECT{};
  if (scrolls) client.right -= kScrollBarSize;
  return client;
}

RECT ItemRect(HWND window, IconGrid& grid, int index) {
  const RECT content = Content(window, grid);
  const int width = (content.right - content.left) / kColumns;
  const int left = content.left + (index % kColumns) * width;
  // Subtracting the scroll position puts the cell in client coordinates, so it may lie above or
  // below the visible content.
  const int top = content.top + (index / kColumns) * kCellHeight - grid.bar.pos;
  return {left, top, left + width, top + kCellHeight};
}

RECT LabelRect(const RECT& cell) { return {cell.left + 2, cell.top + kLabelTop, cell.right - 2, cell.bottom - 2}; }

int ItemAt(HWND window, IconGrid& grid, POINT point) {
  const RECT content = Content(window, grid);
  // A point on the bar lies outside the content and so hits no item, even where a cell would reach
  // under it.
  if (!Contains(content, point)) return -1;
  for (int i = 0; i < static_cast<int>(grid.items.size()); ++i)
    if (Contains(ItemRect(window, grid, i), point)) return i;
  return -1;
}

void Paint(HWND window, IconGrid& grid, HDC dc, const RECT&) {
  const RECT content = Content(window, grid);
  FillSysColor(dc, content, COLOR_WINDOW);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < static_cast<int>(grid.items.size()); ++i) {
    const RECT cell = ItemRect(window, grid, i);
    // Only cells that overlap the content are drawn.
    if (cell.bottom <= content.top || cell.top >= content.bottom) continue;
    const Item& item = grid.items[i];
    if (item.icon)
      DrawIconEx(dc, (cell.left + cell.right - kIconSize) / 2, cell.top + kIconTop, item.icon, kIconSize, kIconSize, 0,
                 nullptr, DI_NORMAL);
    // The name wraps onto two lines at most, centred under its icon; the
    // pressed item's name shows the selection.
    RECT label = LabelRect(cell);
    RECT measured = label;
    // `DT_CALCRECT` only measures the wrapped name; the result is capped to the label box so the
    // highlight never grows past it.
    DrawTextW(dc, item.name.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    const int width = std::min(measured.right - measured.left, label.right - label.left);
    const int height = std::min(measured.bottom - measured.top, label.bottom - label.top);
    RECT text{(label.left + label.right - width) / 2, label.top, (label.left + label.right + width) / 2, label.top + height};
    if (i == grid.pressed) {
      RECT marked{text.left - 2, text.top, text.right + 2, text.bottom};
      FillSysColor(dc, marked, COLOR_HIGHLIGHT);
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    DrawTextW(dc, item.name.c_str(), -1, &label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  }
  if (grid.bar.Shown()) grid.bar.Paint(dc);
}

void ScrollTo(HWND window, IconGrid& grid, int pos) {
  // Brings the bar's range up to date first, so the clamp uses the current total and page; an
  // unchanged position causes no repaint.
  Content(window, grid);
  pos = grid.bar.Clamp(pos);
  if (pos == grid.bar.pos) return;
  grid.bar.pos = pos;
  InvalidateRect(window, nullptr, FALSE);
}

void EnsureVisible(HWND window, IconGrid& grid, int index) {
  const RECT content = Content(window, grid);
  const RECT cell = ItemRect(window, grid, index);
  // Scrolls just by the amount the cell sticks out: a cell whose top is 30 pixels above the
  // content moves the position back by 30.
  if (cell.top < content.top) ScrollTo(window, grid, grid.bar.pos - (content.top - cell.top));
  else if (cell.bottom > content.bottom) ScrollTo(window, grid, grid.bar.pos + (cell.bottom - content.bottom));
}

void SetPressed(HWND window, IconGrid& grid, int index) {
  if (index == grid.pressed) return;
  grid.pressed = index;
  InvalidateRect(window, nullptr, FALSE);
}

void Activate(HWND window, int index) {
  NMICONGRID notify{};
  notify.item = index;
  NotifyParent(window, IGN_ACTIVATE, notify.hdr);
}

void StylusDown(HWND window, IconGrid& grid, POINT point) {
  // The stylus is held first, so the move and up that follow reach this window.
  HoldStylus(window);
  Content(window, grid);
  const ScrollBar::Part part = grid.bar.Shown() ? grid.bar.HitTest(point) : ScrollBar::Part::kNone;
  switch (part) {
    // A tap on empty space presses nothing, which also clears any earlier press.
    case ScrollBar::Part::kNone: SetPressed(window, grid, ItemAt(window, grid, point)); return;
    case ScrollBar::Part::kThumb:
      grid.dragging = true;
      grid.drag_from = grid.bar.pos;
      grid.drag_start = point;
      return;
    case ScrollBar::Part::kLineBack: ScrollTo(window, grid, grid.bar.pos - kLineStep); return;
    case ScrollBar::Part::kLineForward: ScrollTo(window, grid, grid.bar.pos + kLineStep); return;
    case ScrollBar::Part::kPageBack: ScrollTo(window, grid, grid.bar.pos - grid.bar.page); return;
    case ScrollBar::Part::kPageForward: ScrollTo(window, grid, grid.bar.pos + grid.bar.page); return;
  }
}

void StylusMove(HWND window, IconGrid& grid, POINT point) {
  if (grid.dragging) {
    ScrollTo(window, grid, grid.bar.Dragged(grid.drag_from, point.y - grid.drag_start.y));
  } else if (grid.pressed >= 0 && ItemAt(window, grid, point) != grid.pressed) {
    // Leaving the item takes the tap back, as with a push button.
    SetPressed(window, grid, -1);
  }
}

void StylusUp(HWND window, IconGrid& grid, POINT point) {
  ReleaseStylus(window);
  grid.dragging = false;
  // Activates only when the release lands on the same item that was pressed.
  const int index = grid.pressed >= 0 && ItemAt(window, grid, point) == grid.pressed ? grid.pressed : -1;
  SetPressed(window, grid, -1);
  // The parent may destroy the grid meanwhile: nothing of it is used after.
  if (index >= 0) Activate(window, index);
}

LRESULT GetItemText(const IconGrid& grid, int index, LVITEMW* item) {
  if (!item || !item->pszText || item->cchTextMax <= 0 || index < 0 || index >= static_cast<int>(grid.items.size()))
    return 0;
  const std::wstring& name = grid.items[index].name;
  // Copies at most `cchTextMax - 1` characters and adds the terminator: a 10-character name with
  // `cchTextMax` 4 gives 3 characters and answers 3.
  const size_t length = std::min(name.size(), static_cast<size_t>(item->cchTextMax - 1));
  std::copy_n(name.begin(), length, item->pszText);
  item->pszText[length] = L'\0';
  return static_cast<LRESULT>(length);
}

LRESULT GetItemRect(HWND window, IconGrid& grid, int index, RECT* rect) {
  if (!rect || index < 0 || index >= static_cast<int>(grid.items.size())) return FALSE;
  const RECT cell = ItemRect(window, grid, index);
  // On input, `left` says which part is wanted: the icon, the label or, for any other value, the
  // whole cell.
  switch (rect->left) {
    case LVIR_ICON: {
      const int left = (cell.left + cell.right - kIconSize) / 2;
      *rect = {left, cell.top + kIconTop, left + kIconSize, cell.top + kIconTop + kIconSize};
      return TRUE;
    }
    case LVIR_LABEL: *rect = LabelRect(cell); return TRUE;
    default: *rect = cell; return TRUE;
  }
}

LRESULT Answer(HWND window, IconGrid& grid, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stylus messages are taken before anything else and answer 0.
  if (RouteStylus(
          message, lParam, [&](POINT point) { StylusDown(window, grid, point); },
          [&](POINT point) { StylusMove(window, grid, point); }, [&](POINT point) { StylusUp(window, grid, point); }))
    return 0;
  switch (message) {
    case IGM_ADDITEM: {
      const auto* item = reinterpret_cast<const ICONGRIDITEM*>(lParam);
      if (!item) return -1;
      // A null name is stored as an empty string.
      grid.items.push_back({item->name ? item->name : L"", item->icon});
      InvalidateRect(window, nullptr, FALSE);
      return static_cast<LRESULT>(grid.items.size() - 1);
    }
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(grid.items.size());
    case LVM_GETITEMTEXTW:
      return GetItemText(grid, static_cast<int>(wParam), reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMRECT:
      return GetItemRect(window, grid, static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_ENSUREVISIBLE:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= static_cast<int>(grid.items.size())) return FALSE;
      EnsureVisible(window, grid, static_cast<int>(wParam));
      return TRUE;
    // Only a repaint is needed, since the next `Content` call lays the grid out again for the new
    // size.
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_NCDESTROY:
      // The grid owns each icon it was given, so it destroys them here and then lets the default
      // procedure finish.
      for (Item& item : grid.items)
        if (item.icon) DestroyIcon(item.icon);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(ICONGRID_CLASS, ControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
