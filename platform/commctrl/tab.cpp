// The tab control ("SysTabControl32"): one row of labelled tabs along the top
// or (TCS_BOTTOM) the bottom, scrolled with two arrows when they do not fit.
// A tab picked by the user is offered to the parent (TCN_SELCHANGING) and
// reported (TCN_SELCHANGE); a program's TCM_SETCURSEL notifies nobody.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>
#include <utility>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::commctrl {
namespace {

using namespace kit;

// Half of this padding also separates an item's image from its label (ImageWidth), and the whole
// of it insets the image from the tab's left edge (PaintTab).
constexpr int kTextPadding = 6;   // each side of a tab's label
// A floor on a tab's width, so an item with empty text and no image still gets a tab that can be
// tapped.
constexpr int kMinTabWidth = 24;
// Both arrows stand together at the row's right end, so when they show they take 28 pixels from
// the tabs.
constexpr int kScrollerWidth = 14;  // each of the two arrows
// Tabs that are not selected are drawn this many pixels shorter at the far edge of the row, so the
// selected one looks raised.
constexpr int kRaise = 2;           // the selected tab stands out this much

// One tab as given by TCITEMW. An image of -1 means none, and ImageWidth then reserves no room for
// it.
struct Item {
  std::wstring text;
  int image = -1;
  LPARAM param = 0;
};

// A selection of -1 means nothing is selected, which happens with no items or after the selected
// item is deleted. first_visible is the index of the item drawn at the row's left edge; LayoutOf
// shifts every tab left by the widths of the items before it.
struct TabControl {
  std::vector<Item> items;
  int selection = -1;
  int first_visible = 0;
  int version = 0;
  // Set in StylusDown and cleared in StylusUp; Paint draws the held arrow pressed.
  int pressed_scroller = 0;  // -1 left, +1 right while held
  HIMAGELIST images = nullptr;  // TCM_SETIMAGELIST: each item's iImage drawn before its label
};

// Holds each window's TabControl. Pick looks the state up again after notifying the parent,
// because Find can come back null once the parent's handler has run.
StateTable<TabControl> states;

// Read from the live style on every call, so a style change shows on the next layout or paint.
bool AtBottom(HWND window) { return GetWindowLongW(window, GWL_STYLE) & TCS_BOTTOM; }

// One text line plus 7 pixels. TCM_ADJUSTRECT uses the same height as the layout, so the display
// area it reports lines up with the row that is drawn.
int RowHeight(HWND window) { return LineHeightOf(window) + 7; }

// The width an item's image takes before its label, the padding after it included.
int ImageWidth(const TabControl& state, const Item& item) {
  // Returns 0 when the item has no image or the icon size cannot be read. For example, 16-pixel
  // icons give 16 + 3 = 19.
  int cx = 0, cy = 0;
  if (item.image < 0 || !ImageList_GetIconSize(state.images, &cx, &cy)) return 0;
  return cx + kTextPadding / 2;
}

// Measures each label in the control's own font on a window DC. A width is the label plus 12
// pixels of padding plus the image width, and never less than 24: a 40-pixel label with a 16-pixel
// icon gives 40 + 12 + 19 = 71. The old font is selected back before the DC is released.
std::vector<int> TabWidths(HWND window, const TabControl& state) {
  std::vector<int> widths;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(window));
  for (const Item& item : state.items) {
    SIZE size{};
    GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
    widths.push_back(std::max(kMinTabWidth, static_cast<int>(size.cx) + 2 * kTextPadding + ImageWidth(state, item)));
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return widths;
}

struct Layout {
  RECT row;                 // the strip the tabs stand in
  std::vector<RECT> tabs;   // every item, scrolled; those left of the row are off it
  bool scrolls = false;     // the tabs do not fit: the arrows are on show
  RECT left_arrow{}, right_arrow{};
};

// Rebuilds the whole geometry on every call and caches nothing, so each caller sees the current
// items, font, style and size. Arrows are shown when the summed widths exceed the full client
// width.
Layout LayoutOf(HWND window, const TabControl& state) {
  RECT client;
  GetClientRect(window, &client);
  const int height = RowHeight(window);
  Layout layout;
  layout.row = client;
  if (AtBottom(window)) {
    layout.row.top = client.bottom - height;
  } else {
    layout.row.bottom = client.top + height;
  }
  const std::vector<int> widths = TabWidths(window, state);
  int total = 0;
  for (int width : widths) total += width;
  // The test is against the full client width. Once the arrows show, the tabs really have 28
  // pixels less, which EnsureVisible, Scroll and Paint account for through VisibleRight.
  layout.scrolls = total > client.right - client.left;
  if (layout.scrolls) {
    layout.right_arrow = {layout.row.right - kScrollerWidth, layout.row.top, layout.row.right, layout.row.bottom};
    layout.left_arrow = {layout.right_arrow.left - kScrollerWidth, layout.row.top, layout.right_arrow.left,
                         layout.row.bottom};
  }
  int x = layout.row.left;
  // For example, widths 50, 60 and 70 with first_visible 2 start x at the left edge minus 110, so
  // item 2 begins at the row's left edge. The bound on the widths stops at the item count if
  // first_visible runs past it.
  for (int i = 0; i < state.first_visible && i < static_cast<int>(widths.size()); ++i) x -= widths[i];
  for (int width : widths) {
    layout.tabs.push_back({x, layout.row.top, x + width, layout.row.bottom});
    x += width;
  }
  return layout;
}

// Where the tabs may show: the row, less the arrows.
int VisibleRight(const Layout& layout) { return layout.scrolls ? layout.left_arrow.left : layout.row.right; }

// Returns the index of the tab under the point, or -1. A point over the arrows or over a tab
// scrolled off the row never hits; the vertical test comes from the tab rectangles, which span the
// row's height.
int TabAt(const Layout& layout, POINT point) {
  if (point.x < layout.row.left || point.x >= VisibleRight(layout)) return -1;
  for (size_t i = 0; i < layout.tabs.size(); ++i) {
    if (Contains(layout.tabs[i], point)) return static_cast<int>(i);
  }
  return -1;
}

// Scrolls so that `index` is whole on show.
void EnsureVisible(HWND window, TabControl& state, int index) {
  // With no selection (-1) the scroll position is left alone.
  if (index < 0) return;
  if (index < state.first_visible) state.first_visible = index;
  // Advances first_visible one item at a time, rebuilding the layout on each pass. It stops once
  // the item's right edge is within VisibleRight, the arrows are gone, or the item is itself
  // first; a first item too wide for the room is shown cut at the arrows.
  for (;;) {
    const Layout layout = LayoutOf(window, state);
    // The index must name an existing item, because it indexes layout.tabs. The callers pass a
    // range-checked index or the current selection, which insertion and deletion keep in range.
    if (!layout.scrolls || state.first_visible >= index || layout.tabs[index].right <= VisibleRight(layout)) break;
    ++state.first_visible;
  }
}

// Moves by one item. Scrolling left works while any item is off to the left. Scrolling right works
// only while the last tab still reaches past the arrows, so scrolling stops once the end is in
// view. The control repaints even when nothing moved.
void Scroll(HWND window, TabControl& state, int direction) {
  const int count = static_cast<int>(state.items.size());
  const Layout layout = LayoutOf(window, state);
  if (direction < 0 && state.first_visible > 0) --state.first_visible;
  if (direction > 0 && !layout.tabs.empty() && layout.tabs.back().right > VisibleRight(layout) &&
      state.first_visible < count - 1) {
    ++state.first_visible;
  }
  InvalidateRect(window, nullptr, TRUE);
}

// Returns the parent's answer; for TCN_SELCHANGING a nonzero answer refuses the change.
LRESULT Notify(HWND window, UINT code) {
  NMHDR header{};
  return NotifyParent(window, code, header);
}

// The user's choice of a tab: the parent may refuse it before it happens.
void Pick(HWND window, int index) {
  TabControl* state = states.Find(window);
  // Out-of-range indexes notify nobody, including selection ± 1 from the arrow keys at either end.
  // Picking the tab that is already selected notifies nobody either.
  if (!state || index < 0 || index >= static_cast<int>(state->items.size()) || index == state->selection) return;
  if (Notify(window, TCN_SELCHANGING)) return;
  // After the parent's handler has run, the state is found again and the index checked again,
  // since the control or its items may have changed meanwhile.
  state = states.Find(window);
  if (!state || index >= static_cast<int>(state->items.size())) return;
  state->selection = index;
  EnsureVisible(window, *state, index);
  InvalidateRect(window, nullptr, TRUE);
  // TCN_SELCHANGE is sent only after the selection, scroll position and repaint request are all in
  // place, so the parent already sees the new state.
  Notify(window, TCN_SELCHANGE);
}

// Selection set by the program: the same effect as Pick, but with neither notification.
// TCM_SETCURSEL has already checked the index.
void SetSelection(HWND window, TabControl& state, int index) {
  state.selection = index;
  EnsureVisible(window, state, index);
  InvalidateRect(window, nullptr, TRUE);
}

// The rect arrives already cut at the arrows. The tab is filled with the window colour when
// selected and button face otherwise. Its outline is drawn on three sides, with the near edge left
// open so the tab joins the display area; the image and the centred label follow.
void PaintTab(HDC dc, const TabControl& state, const Item& item, RECT rect, bool selected, bool bottom) {
  // Tabs other than the selected one stand back from the far edge.
  if (!selected) (bottom ? rect.bottom : rect.top) += bottom ? -kRaise : kRaise;
  FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // The far edge is the row's outer edge. The near edge borders the display area.
  const int far_edge = bottom ? rect.bottom - 1 : rect.top;
  const int near_edge = bottom ? rect.top : rect.bottom - 1;
  MoveToEx(dc, rect.left, near_edge, nullptr);
  LineTo(dc, rect.left, far_edge);
  LineTo(dc, rect.right - 1, far_edge);
  LineTo(dc, rect.right - 1, near_edge);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  // The width is nonzero only when the item has an image and the icon size can be read, so nothing
  // is drawn in any other case.
  if (const int image = ImageWidth(state, item)) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(state.images, &cx, &cy);
    // The image is inset by kTextPadding and centred vertically. The label's rectangle then starts
    // after the image's width.
    ImageList_Draw(state.images, item.image, dc, rect.left + kTextPadding, (rect.top + rect.bottom - cy) / 2,
                   ILD_TRANSPARENT);
    rect.left += image;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // DT_NOPREFIX keeps an '&' in a label as a literal character.
  DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Painting order: background, the visible tabs, the frame line along the row's inner edge with a
// gap under the selected tab, and last the arrows over the row's right end.
void Paint(HWND window, const TabControl& state, HDC dc, const RECT& client) {
  const Layout layout = LayoutOf(window, state);
  const bool bottom = AtBottom(window);
  RECT display = client;
  (bottom ? display.bottom : display.top) = bottom ? layout.row.top : layout.row.bottom;
  FillRect(dc, &display, GetSysColorBrush(COLOR_WINDOW));
  FillRect(dc, &layout.row, GetSysColorBrush(COLOR_WINDOW));
  // Tabs are cut at the arrows.
  const int right = VisibleRight(layout);
  for (size_t i = 0; i < state.items.size(); ++i) {
    RECT rect = layout.tabs[i];
    // Skips tabs that are wholly scrolled off to the left or wholly behind the arrows. A partly
    // hidden tab is cut at `right`.
    if (rect.right <= layout.row.left || rect.left >= right) continue;
    rect.right = std::min<LONG>(rect.right, right);
    PaintTab(dc, state, state.items[i], rect, static_cast<int>(i) == state.selection, bottom);
  }
  // The line between the row and the display area, broken by the selected tab.
  const int line_y = bottom ? layout.row.top : layout.row.bottom - 1;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  int from = client.left;
  // When the selected tab is out of view there is no gap, and the line runs unbroken across.
  if (state.selection >= 0 && state.selection < static_cast<int>(layout.tabs.size())) {
    const RECT& selected = layout.tabs[state.selection];
    if (selected.right > layout.row.left && selected.left < right) {
      MoveToEx(dc, from, line_y, nullptr);
      LineTo(dc, selected.left, line_y);
      // The gap ends at the selected tab's right edge or at the arrows, whichever comes first.
      from = std::min<LONG>(selected.right, right);
    }
  }
  MoveToEx(dc, from, line_y, nullptr);
  LineTo(dc, client.right, line_y);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  if (layout.scrolls) {
    DrawButtonFace(dc, layout.left_arrow, state.pressed_scroller < 0);
    DrawArrow(dc, layout.left_arrow, Arrow::kLeft, state.first_visible > 0, state.pressed_scroller < 0);
    DrawButtonFace(dc, layout.right_arrow, state.pressed_scroller > 0);
    // The left arrow is enabled while any tab is off to the left, and the right one while the last
    // tab reaches past the arrows. Arrows only show when there is at least one tab, so back() has
    // a tab to read.
    DrawArrow(dc, layout.right_arrow, Arrow::kRight, layout.tabs.back().right > right, state.pressed_scroller > 0);
  }
}

// Arrows take precedence over tabs. A tap on either arrow holds the stylus and scrolls by one
// item, with no repeat. Otherwise a tap on a tab picks it at once, on stylus down.
void StylusDown(HWND window, TabControl& state, POINT point) {
  const Layout layout = LayoutOf(window, state);
  if (layout.scrolls && (Contains(layout.left_arrow, point) || Contains(layout.right_arrow, point))) {
    state.pressed_scroller = Contains(layout.left_arrow, point) ? -1 : 1;
    // Holding the stylus makes sure StylusUp arrives to clear the pressed look, even when the
    // stylus is lifted outside the control.
    HoldStylus(window);
    Scroll(window, state, state.pressed_scroller);
    return;
  }
  const int index = TabAt(layout, point);
  if (index >= 0) Pick(window, index);
}

// Always releases the stylus, but repaints only if an arrow was held.
void StylusUp(HWND window, TabControl& state) {
  ReleaseStylus(window);
  if (!state.pressed_scroller) return;
  state.pressed_scroller = 0;
  InvalidateRect(window, nullptr, FALSE);
}

// Copies only the fields the mask names. Returns the index actually used, or -1 for a null source
// or a negative index.
int InsertItem(HWND window, TabControl& state, int index, const TCITEMW* source) {
  if (!source || index < 0) return -1;
  Item item;
  if ((source->mask & TCIF_TEXT) && source->pszText) item.text = source->pszText;
  if (source->mask & TCIF_IMAGE) item.image = source->iImage;
  if (source->mask & TCIF_PARAM) item.param = source->lParam;
  // An index past the end appends: inserting at 10 into 3 items puts the new one at 3.
  index = std::min(index, static_cast<int>(state.items.size()));
  state.items.insert(state.items.begin() + index, std::move(item));
  // The first item becomes the selection; later ones keep the selected item selected.
  if (state.selection < 0) {
    state.selection = 0;
  } else if (index <= state.selection) {
    // For example, with selection 1, inserting at 0 makes the selection 2, which is still the same
    // item.
    ++state.selection;
  }
  InvalidateRect(window, nullptr, TRUE);
  return index;
}

// Text is copied up to cchTextMax - 1 characters and is always terminated: "Settings" with
// cchTextMax 4 gives "Set".
BOOL GetItem(const TabControl& state, int index, TCITEMW* target) {
  if (!target || index < 0 || index >= static_cast<int>(state.items.size())) return FALSE;
  const Item& item = state.items[index];
  if ((target->mask & TCIF_TEXT) && target->pszText && target->cchTextMax > 0) {
    const size_t count = std::min(item.text.size(), static_cast<size_t>(target->cchTextMax - 1));
    std::copy_n(item.text.begin(), count, target->pszText);
    target->pszText[count] = L'\0';
  }
  if (target->mask & TCIF_IMAGE) target->iImage = item.image;
  if (target->mask & TCIF_PARAM) target->lParam = item.param;
  return TRUE;
}

BOOL SetItem(HWND window, TabControl& state, int index, const TCITEMW* source) {
  if (!source || index < 0 || index >= static_cast<int>(state.items.size())) return FALSE;
  Item& item = state.items[index];
  // A text mask with a null pszText clears the label.
  if (source->mask & TCIF_TEXT) item.text = source->pszText ? source->pszText : L"";
  if (source->mask & TCIF_IMAGE) item.image = source->iImage;
  if (source->mask & TCIF_PARAM) item.param = source->lParam;
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

// Deleting the selected item leaves no selection (-1); no neighbour is chosen and nobody is
// notified. A selection after the deleted item shifts down by one, and first_visible is held to
// the last remaining item, or 0.
BOOL DeleteItem(HWND window, TabControl& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.items.size())) return FALSE;
  state.items.erase(state.items.begin() + index);
  if (state.selection == index) {
    state.selection = -1;
  } else if (state.selection > index) {
    --state.selection;
  }
  state.first_visible = std::clamp(state.first_visible, 0, std::max(0, static_cast<int>(state.items.size()) - 1));
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

// Between a window rectangle and the display area the pages use.
void AdjustRect(HWND window, const TabControl& state, BOOL larger, RECT* rect) {
  if (!rect) return;
  const int height = RowHeight(window);
  const bool bottom = AtBottom(window);
  // When larger is set, a display rectangle grows into the window rectangle by adding the row;
  // otherwise the row is taken away. For example, with a top row of height 20 and larger FALSE,
  // rect.top grows by 20.
  const int sign = larger ? 1 : -1;
  if (bottom) {
    rect->bottom -= sign * height;
  } else {
    rect->top += sign * height;
  }
}

// Stylus messages go to RouteStylus first. The control has no use for stylus moves.
LRESULT Answer(HWND window, TabControl& state, UINT message, WPARAM wParam, LPARAM lParam) {
  if (RouteStylus(
          message, lParam, [&](POINT point) { StylusDown(window, state, point); }, kNoStylusMove,
          [&](POINT) { StylusUp(window, state); }))
    return 0;
  switch (message) {
    case WM_CREATE:
      // A tab control always clips its siblings, whatever style it was given.
      SetWindowLongW(window, GWL_STYLE, StyleOf(window) | WS_CLIPSIBLINGS);
      return 0;
    case WM_SIZE:
      // A resize can push the selected tab behind the arrows, so the control scrolls again to
      // bring it into view.
      EnsureVisible(window, state, state.selection);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Lets the arrow keys reach the control in a dialog instead of moving the focus.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT) {
        // Left and Right pick the neighbouring tab, with both notifications. At either end Pick
        // drops the out-of-range index.
        Pick(window, state.selection + (wParam == VK_LEFT ? -1 : 1));
        return 0;
      }
      break;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(state.items.size());
    case TCM_INSERTITEMW:
      return InsertItem(window, state, static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW:
      return GetItem(state, static_cast<int>(wParam), reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW:
      return SetItem(window, state, static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
      return DeleteItem(window, state, static_cast<int>(wParam));
    case TCM_DELETEALLITEMS:
      // Clearing everything sends no notification.
      state.items.clear();
      state.selection = -1;
      state.first_visible = 0;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT: {
      const int index = static_cast<int>(wParam);
      if (!lParam || index < 0 || index >= static_cast<int>(state.items.size())) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = LayoutOf(window, state).tabs[index];
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      // The point is compared with client-area layout rectangles, so it is taken in client
      // coordinates.
      const int index = TabAt(LayoutOf(window, state), info->pt);
      info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
      return index;
    }
    case WM_HSCROLL:
      // What the row's arrows do, sent as a scroll bar would: the first tab on show.
      if (LOWORD(wParam) == SB_THUMBPOSITION) {
        const int last = std::max(0, static_cast<int>(state.items.size()) - 1);
        // Sets first_visible directly, clamped to the item indexes, without the end-of-row check
        // that Scroll makes.
        state.first_visible = std::clamp(static_cast<int>(HIWORD(wParam)), 0, last);
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      // Both messages return the selection, because the focus is the selection.
      return state.selection;
    case TCM_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(state.items.size())) return -1;
      const int previous = state.selection;
      SetSelection(window, state, index);
      // Returns the previous selection, or -1 if there was none. Nobody is notified.
      return previous;
    }
    case TCM_SETCURFOCUS:
      // Without button tabs the focus is the selection, and moving it is a choice.
      Pick(window, static_cast<int>(wParam));
      return 0;
    case TCM_SETIMAGELIST: {
      // The old image list is returned to the caller instead of being destroyed here.
      const HIMAGELIST previous = std::exchange(state.images, reinterpret_cast<HIMAGELIST>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state.images);
    case TCM_GETROWCOUNT:
      return 1;  // one row: the tabs scroll rather than wrap
    case TCM_ADJUSTRECT:
      // Always answers 0; the result comes back in the RECT.
      AdjustRect(window, state, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the class while static objects are initialized, so it exists before any window of this
// class can be created.
[[maybe_unused]] const bool kRegistered =
    RegisterControl(WC_TABCONTROLW, ControlProc<states, Paint, Answer>, CS_GLOBALCLASS | CS_DBLCLKS);

}  // namespace
}  // namespace pocket::commctrl
