/*
 * Works out where automation steps tap: controls by id, how much of a window shows once its
 * parents and the screen clip it, and items found by caption. Each caption lookup builds a fresh
 * list of Target records by running every lister over every showing window. A target holds its
 * caption and a callback that finds its screen point only when asked, so scrolling happens just
 * for the item tapped. FindCaption takes the first target that yields a point, and ShownCaptions
 * lists the same targets without repeats. WindowOnTop and FindButton pick the window and the
 * button that answers a dialog.
 */
#include "automation/targets.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/icon_grid.h"
#include "gdi/surface.h"
#include "kernel/text.h"
#include "gdi/region.h"
#include "user/window.h"

namespace pocket::automation {
namespace {

// Returns the name as stored; callers compare it without regard to case through IsClass.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool IsClass(HWND window, std::wstring_view name) { return text::CompareNoCase(ClassOf(window), name) == 0; }

// "&Save" reads "Save"; "&&" is a plain '&'.
std::wstring WithoutMarkers(std::wstring_view caption) {
  std::wstring plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A lone '&' at the very end is kept; "Save && &Quit" reads "Save & Quit", since the first '&'
    // of a pair is skipped and the second kept.
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

bool Showing(HWND window) {
  // A handle the window system does not know counts as not showing.
  const user::Window* w = user::FromHandle(window);
  return w && user::IsShowing(*w);
}

RECT ClientToScreenRect(HWND window, RECT rect) {
  // Two POINTs make one RECT, so both corners move from client to screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// An item a script may tap by its caption, and where it is on the screen
// (nothing when it cannot be shown).
struct Target {
  std::wstring caption;
  // Run at tap time, not when listed, because positions can change; some callbacks scroll their
  // item into view as a side effect.
  std::function<std::optional<POINT>()> where;
};

// Each kind of caption target lists its items of one window.
using TargetLister = void (*)(HWND window, std::vector<Target>& targets);

void MenuBarButtons(HWND window, std::vector<Target>& targets) {
  if (!IsClass(window, L"HHMenuBar")) return;
  const int count = static_cast<int>(SendMessageW(window, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageW(window, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
    // Separators and hidden buttons have nothing a user could tap.
    if ((button.fsStyle & TBSTYLE_SEP) || (button.fsState & TBSTATE_HIDDEN)) continue;
    wchar_t text[128] = {};
    SendMessageW(window, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text));
    targets.push_back({WithoutMarkers(text), [window, command = button.idCommand]() -> std::optional<POINT> {
                         RECT rect{};
                         // The button is looked up by command id when the tap is due; a failed
                         // lookup yields no point, and FindCaption goes on to the next target with
                         // that caption.
                         if (!SendMessageW(window, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect)))
                           return std::nullopt;
                         return Centre(ClientToScreenRect(window, rect));
                       }});
  }
}

// The entries of an open pop-up menu, by their labels (the text before a tab
// and the keys after it).
void PopupMenuItems(HWND window, std::vector<Target>& targets) {
  if (!IsClass(window, L"#32768")) return;
  const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    // With no tab, find gives npos and substr keeps the whole text; entries whose label is empty
    // are skipped.
    const std::wstring_view label = std::wstring_view(text).substr(0, std::wstring_view(text).find(L'\t'));
    if (label.empty()) continue;
    targets.push_back({WithoutMarkers(label), [window, menu, i]() -> std::optional<POINT> {
                         RECT rect{};
                         // GetMenuItemRect already gives screen coordinates, so no mapping is
                         // needed here.
                         if (!GetMenuItemRect(window, menu, static_cast<UINT>(i), &rect)) return std::nullopt;
                         return Centre(rect);
                       }});
  }
}

// A tab out of sight is scrolled into view first, as a user does with the
// row's arrows, so no other tab is chosen on the way.
void Tabs(HWND window, std::vector<Target>& targets) {
  if (!IsClass(window, WC_TABCONTROLW)) return;
  const int count = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    if (!SendMessageW(window, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item))) continue;
    auto centre_on_show = [window, i]() -> std::optional<POINT> {
      RECT rect{};
      if (!SendMessageW(window, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect))) return std::nullopt;
      TCHITTESTINFO hit{Centre(rect), 0};
      // A tab scrolled out of sight can still report a rectangle; only when a hit test at its
      // centre finds this same tab is it really on show.
      if (SendMessageW(window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != i) return std::nullopt;
      return Centre(ClientToScreenRect(window, rect));
    };
    targets.push_back({WithoutMarkers(text), [window, i, centre_on_show]() -> std::optional<POINT> {
                         if (auto point = centre_on_show()) return point;
                         // Scrolls the row so tab i comes into view and checks again; if it still
                         // is not hit, there is no point.
                         SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, i), 0);
                         return centre_on_show();
                       }});
  }
}

// The items of the home screen's icon grid, by their names; one out of sight
// is scrolled into view first, as a user scrolls before tapping.
void GridItems(HWND window, std::vector<Target>& targets) {
  if (!IsClass(window, ICONGRID_CLASS)) return;
  const int count = static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(window, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    targets.push_back({text, [window, i]() -> std::optional<POINT> {
                         // Scrolling comes before reading the rectangle, so the point is where the
                         // item is after scrolling.
                         SendMessageW(window, LVM_ENSUREVISIBLE, i, FALSE);
                         // LVM_GETITEMRECT takes the part wanted in rect.left, so the icon's
                         // rectangle is centred, not the label's.
                         RECT rect{LVIR_ICON, 0, 0, 0};
                         if (!SendMessageW(window, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect)))
                           return std::nullopt;
                         return Centre(ClientToScreenRect(window, rect));
                       }});
  }
}

void Buttons(HWND window, std::vector<Target>& targets) {
  if (!IsClass(window, L"Button")) return;
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  const RECT shown = ShownRect(window);
  // The point is fixed when listed, from the clipped rectangle; buttons clipped away entirely or
  // with no text are not listed.
  if (gdi::Empty(shown) || !text[0]) return;
  targets.push_back({WithoutMarkers(text), [shown]() -> std::optional<POINT> { return Centre(shown); }});
}

constexpr TargetLister kTargetListers[] = {PopupMenuItems, MenuBarButtons, Tabs, GridItems, Buttons};

// Every caption target on show, topmost window first.
std::vector<Target> ShownTargets() {
  std::vector<Target> targets;
  // Targets keep the order of user::AllWindows; each lister checks the window's class first and
  // adds nothing for other windows.
  for (HWND window : user::AllWindows()) {
    if (!Showing(window)) continue;
    for (TargetLister list : kTargetListers) list(window, targets);
  }
  return targets;
}

}  // namespace

HWND FindControl(int id) {
  for (HWND window : user::AllWindows()) {
    const user::Window* w = user::FromHandle(window);
    // Only child windows count, so a top-level window with the same id value is passed over.
    if (w && w->child() && static_cast<int>(w->id) == id && user::IsShowing(*w)) return window;
  }
  return nullptr;
}

RECT ShownRect(HWND window) {
  const user::Window* w = user::FromHandle(window);
  if (!w) return {};
  // Clipped first to the screen, then to each ancestor's client area while climbing through child
  // windows. A button at x 200 to 260 in a dialog whose client area ends at 240 shows from 200 to
  // 240. A parent the window system does not know gives an empty rectangle.
  RECT shown = gdi::Intersection(w->rect, {0, 0, gdi::kScreenWidth, gdi::kScreenHeight});
  for (HWND parent = w->child() ? w->parent : nullptr; parent;) {
    const user::Window* p = user::FromHandle(parent);
    if (!p) return {};
    shown = gdi::Intersection(shown, user::ClientRectOnScreen(*p));
    parent = p->child() ? p->parent : nullptr;
  }
  return shown;
}

// Halves round toward zero: {0, 0, 5, 5} gives (2, 2).
POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

std::optional<POINT> FindCaption(std::wstring_view caption) {
  const std::wstring wanted = WithoutMarkers(caption);
  // Every target with the caption is tried in order; one that cannot be placed, such as a tab that
  // stays hidden, does not end the search, though its callback may already have scrolled.
  for (const Target& target : ShownTargets())
    if (target.caption == wanted)
      if (auto point = target.where()) return point;
  return std::nullopt;
}

std::vector<std::wstring> ShownCaptions() {
  std::vector<std::wstring> captions;
  for (const Target& target : ShownTargets())
    if (std::find(captions.begin(), captions.end(), target.caption) == captions.end())
      captions.push_back(target.caption);
  return captions;
}

HWND WindowOnTop() {
  for (HWND window : user::TopLevels())
    if (Showing(window) && !IsClass(window, L"HHTaskBar") && !IsClass(window, L"HHMenuBar")) return window;
  return nullptr;
}

HWND FindButton(HWND top, int id) {
  for (HWND window : user::AllWindows()) {
    // Any button inside `top` qualifies; a disabled or hidden one with the id is passed over for a
    // later showing, enabled one.
    if (user::TopLevelOf(window) != top || !IsClass(window, L"Button")) continue;
    const user::Window* w = user::FromHandle(window);
    if (w && static_cast<int>(w->id) == id && user::IsShowing(*w) && IsWindowEnabled(window)) return window;
  }
  return nullptr;
}

}  // namespace pocket::automation
