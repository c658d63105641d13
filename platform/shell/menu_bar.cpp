// The shell's menu bar: a row of text buttons along the bottom of the screen,
// owned by a program's window. A button sends WM_COMMAND to the owner; a
// drop-down button's pop-up menu is handed out with SHCMBM_GETSUBMENU. The
// input-panel button sits at the right end unless the owner asked it away.
#include <aygshell.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"
#include "shell/menu_bar_resource.h"
#include "user/window_look.h"

namespace pocket::shell {
namespace {

using namespace kit;

// The class registered for the bar windows SHCreateMenuBar creates.
constexpr wchar_t kClassName[] = L"HHMenuBar";
// SHCreateMenuBar places the bar this many pixels tall along the bottom of the screen.
constexpr int kHeight = 26;
constexpr int kTextPadding = 6;  // each side of a button's caption
constexpr int kSeparatorWidth = 5;
constexpr int kSipWidth = 28;

// One per bar window. `rects` runs parallel to `buttons`, and `pressed` is the index of the button
// held under the stylus, or -1.
struct MenuBar {
  HWND owner = nullptr;
  HMENU menu = nullptr;  // loaded from the resource; destroyed with the bar
  std::vector<MenuBarButton> buttons;
  std::vector<RECT> rects;  // one per button; empty for hidden ones
  bool sip_allowed = true;
  int pressed = -1;
};

StateTable<MenuBar> states;

// Bars by owner, for SHFindMenuBar.
std::vector<HWND>& Bars() {
  // Bars in creation order; each is removed at its WM_NCDESTROY.
  static std::vector<HWND> bars;
  return bars;
}

bool Hidden(const MenuBarButton& button) { return button.state & TBSTATE_HIDDEN; }
bool Enabled(const MenuBarButton& button) { return button.state & TBSTATE_ENABLED; }
bool IsSeparator(const MenuBarButton& button) { return button.style & TBSTYLE_SEP; }

// The input-panel button needs both the owner's look to offer it and the creator not to have
// passed SHCMBF_HIDESIPBUTTON.
bool SipShown(const MenuBar& bar) { return bar.sip_allowed && user::LookOf(bar.owner).sip_button; }

// The last kSipWidth pixels of the client area, below the one-pixel top line.
RECT SipRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right - kSipWidth, client.top + 1, client.right, client.bottom};
}

// Places visible buttons left to right from the client's left edge, measured in SYSTEM_FONT. A
// separator is 5 px wide; a caption 40 px wide makes a 52 px button. Hidden buttons keep an empty
// rect so indexes stay aligned.
void Layout(HWND window, MenuBar& bar) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT client;
  GetClientRect(window, &client);
  bar.rects.assign(bar.buttons.size(), RECT{});
  int x = client.left;
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    const MenuBarButton& button = bar.buttons[i];
    if (Hidden(button)) continue;
    int width = kSeparatorWidth;
    if (!IsSeparator(button)) {
      RECT text{};
      DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &text, DT_CALCRECT | DT_SINGLELINE);
      width = static_cast<int>(text.right - text.left) + 2 * kTextPadding;
    }
    bar.rects[i] = {x, client.top + 1, x + width, client.bottom};
    x += width;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}

// The first visible button that is not a separator and contains the point, or -1.
int ButtonAt(const MenuBar& bar, POINT point) {
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    if (!Hidden(bar.buttons[i]) && !IsSeparator(bar.buttons[i]) && Contains(bar.rects[i], point)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Hidden buttons are found too, so the toolbar messages can show them again.
int IndexOfCommand(const MenuBar& bar, WPARAM command) {
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    if (!IsSeparator(bar.buttons[i]) && bar.buttons[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

// The input panel's button: a small keyboard.
void PaintSipButton(HDC dc, const RECT& rect) {
  // Example: a 28 px wide button gives a keyboard 16 px wide. Keys start at offsets 2, 5, 8 and
  // 11, so each of the two rows has four 2x2 keys.
  RECT keyboard{rect.left + 6, rect.top + 7, rect.right - 6, rect.bottom - 7};
  FillSysColor(dc, keyboard, COLOR_WINDOW);
  FrameSysColor(dc, keyboard, COLOR_BTNTEXT);
  for (int row = 0; row < 2; ++row) {
    for (int x = keyboard.left + 2; x + 2 < keyboard.right; x += 3) {
      RECT key{x, keyboard.top + 2 + row * 3, x + 2, keyboard.top + 4 + row * 3};
      FillRect(dc, &key, GetSysColorBrush(COLOR_BTNTEXT));
    }
  }
}

// Button face, a one-pixel shadow line along the top, then each visible button: a separator as a
// centred vertical line, a pressed button on the highlight colour, a disabled one in grey text.
void Paint(HWND window, const MenuBar& bar, HDC dc, const RECT& client) {
  FillSysColor(dc, client, COLOR_BTNFACE);
  RECT top_line{client.left, client.top, client.right, client.top + 1};
  FillSysColor(dc, top_line, COLOR_BTNSHADOW);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    const MenuBarButton& button = bar.buttons[i];
    if (Hidden(button)) continue;
    RECT rect = bar.rects[i];
    if (IsSeparator(button)) {
      RECT line{(rect.left + rect.right) / 2, rect.top + 4, (rect.left + rect.right) / 2 + 1, rect.bottom - 4};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    const bool pressed = bar.pressed == static_cast<int>(i);
    if (pressed) FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!Enabled(button) ? COLOR_GRAYTEXT : pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    // A caption's '&' marks its mnemonic, as in the bar's menus.
    DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (SipShown(bar)) PaintSipButton(dc, SipRect(window));
}

// A tapped button: its pop-up opens above the bar, or its command goes to the owner.
void Activate(HWND window, int index) {
  MenuBar* bar = states.Find(window);
  if (!bar) return;
  // Button and owner are copied because the owner's handling of the menu or the command may change
  // or destroy the bar.
  const MenuBarButton button = bar->buttons[index];
  const HWND owner = bar->owner;
  // A drop-down button opens its pop-up above itself; the chosen item's
  // command goes to the owner, the button itself sends none.
  if (button.style & TBSTYLE_DROPDOWN) {
    // menu_position indexes the top level of the loaded menu; with no menu or a negative position,
    // the tap does nothing.
    HMENU popup = bar->menu && button.menu_position >= 0 ? GetSubMenu(bar->menu, button.menu_position) : nullptr;
    if (!popup) return;
    // The button's left edge at the bar's top, in screen coordinates. TPM_BOTTOMALIGN puts the
    // menu's bottom there, so it opens above the bar.
    POINT corner{bar->rects[index].left, 0};
    ClientToScreen(window, &corner);
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN, corner.x, corner.y, owner, nullptr);
    return;
  }
  // High word 0 marks a control rather than an accelerator, and lParam carries the bar window.
  SendMessageW(owner, WM_COMMAND, MAKEWPARAM(button.command, 0), reinterpret_cast<LPARAM>(window));
}

void StylusDown(HWND window, MenuBar& bar, POINT point) {
  const int index = ButtonAt(bar, point);
  // Disabled buttons and taps outside any button are ignored; holding the stylus keeps the lift
  // reported to this window even off the bar.
  if (index < 0 || !Enabled(bar.buttons[index])) return;
  bar.pressed = index;
  HoldStylus(window);
  InvalidateRect(window, nullptr, FALSE);
}

void StylusUp(HWND window, MenuBar& bar, POINT point) {
  const int index = bar.pressed;
  if (index < 0) return;
  bar.pressed = -1;
  ReleaseStylus(window);
  InvalidateRect(window, nullptr, FALSE);
  // The command is sent only when the stylus is lifted over the same button it went down on;
  // elsewhere the tap is dropped.
  if (ButtonAt(bar, point) == index) Activate(window, index);
}

// Sets or clears one state bit of the button with `command`, then lays out again. Hiding a button
// gives it an empty rect and moves the later buttons left. FALSE when no button has that command.
LRESULT SetButtonState(HWND window, MenuBar& bar, WPARAM command, BYTE flag, bool on) {
  const int index = IndexOfCommand(bar, command);
  if (index < 0) return FALSE;
  BYTE& state = bar.buttons[index].state;
  state = on ? (state | flag) : (state & ~flag);
  Layout(window, bar);
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

LRESULT Answer(HWND window, MenuBar& bar, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stylus down and up go to the tap handlers first; moves are not handled.
  if (RouteStylus(
          message, lParam, [&](POINT point) { StylusDown(window, bar, point); }, kNoStylusMove,
          [&](POINT point) { StylusUp(window, bar, point); }))
    return 0;
  switch (message) {
    case WM_NCDESTROY:
      // The bar owns the menu it loaded; it is destroyed here, and the bar leaves the list
      // SHFindMenuBar searches.
      if (bar.menu) DestroyMenu(bar.menu);
      std::erase(Bars(), window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_SIZE:
      Layout(window, bar);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture lost mid-tap un-presses the button without activating it.
      if (bar.pressed >= 0) {
        bar.pressed = -1;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case TB_HIDEBUTTON:
      return SetButtonState(window, bar, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ENABLEBUTTON:
      return SetButtonState(window, bar, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
      return SetButtonState(window, bar, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_ISBUTTONHIDDEN:
    case TB_ISBUTTONENABLED: {
      const int index = IndexOfCommand(bar, wParam);
      if (index < 0) return 0;
      // 1 or 0 for the asked bit; 0 also when no button has the command.
      return (bar.buttons[index].state & (message == TB_ISBUTTONHIDDEN ? TBSTATE_HIDDEN : TBSTATE_ENABLED)) != 0;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(bar.buttons.size());
    case TB_GETBUTTON: {
      // Unlike the other toolbar messages here, wParam is a position, not a command.
      if (wParam >= bar.buttons.size() || !lParam) return FALSE;
      const MenuBarButton& button = bar.buttons[wParam];
      TBBUTTON& target = *reinterpret_cast<TBBUTTON*>(lParam);
      target = TBBUTTON{};
      target.iBitmap = I_IMAGENONE;
      target.idCommand = static_cast<int>(button.command);
      target.fsState = button.state;
      target.fsStyle = button.style;
      // Points into the bar's own string, valid while that button's text is unchanged and the bar
      // lives.
      target.iString = reinterpret_cast<INT_PTR>(button.text.c_str());
      return TRUE;
    }
    case TB_GETBUTTONTEXTW: {
      const int index = IndexOfCommand(bar, wParam);
      if (index < 0) return -1;
      const std::wstring& text = bar.buttons[index].text;
      // Copies the text and its terminator with no size limit; returns the length without the
      // terminator, or -1 for an unknown command.
      if (lParam) std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<WCHAR*>(lParam));
      return static_cast<LRESULT>(text.size());
    }
    case TB_COMMANDTOINDEX:
      return IndexOfCommand(bar, wParam);
    case TB_GETRECT: {
      const int index = IndexOfCommand(bar, wParam);
      // Hidden buttons have no rect, so they report FALSE.
      if (index < 0 || Hidden(bar.buttons[index]) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = bar.rects[index];
      return TRUE;
    }
    case SHCMBM_GETMENU:
      return reinterpret_cast<LRESULT>(bar.menu);
    case SHCMBM_GETSUBMENU: {
      // The command comes in lParam; only drop-down buttons have a pop-up.
      const int index = IndexOfCommand(bar, static_cast<WPARAM>(lParam));
      if (index < 0 || !bar.menu || !(bar.buttons[index].style & TBSTYLE_DROPDOWN)) return 0;
      return reinterpret_cast<LRESULT>(GetSubMenu(bar.menu, bar.buttons[index].menu_position));
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Registration runs during static initialization; the flag exists only so that the call is made.
[[maybe_unused]] const bool kRegistered = RegisterControl(kClassName, ControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::shell

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  using namespace pocket::shell;
  // cbSize must at least reach through hwndMB, the field the result is written to.
  if (!info || info->cbSize < offsetof(SHMENUBARINFO, hwndMB) + sizeof(HWND)) return FALSE;
  info->hwndMB = nullptr;
  MenuBarContent content;
  // SHCMBF_EMPTYBAR makes a bar with no buttons and no menu. SHCMBF_HMENU reads nToolBarId as a
  // menu resource; otherwise it names a menu-bar resource.
  if (!(info->dwFlags & SHCMBF_EMPTYBAR)) {
    const bool loaded = (info->dwFlags & SHCMBF_HMENU) ? LoadMenuBarFromMenu(info->hInstRes, info->nToolBarId, content)
                                                        : LoadMenuBarResource(info->hInstRes, info->nToolBarId, content);
    if (!loaded) return FALSE;
  }
  const DWORD style = WS_POPUP | ((info->dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
  // Taps on the bar leave its owner the active window, as on the device.
  HWND window = CreateWindowExW(WS_EX_NOACTIVATE, kClassName, nullptr, style, 0, pocket::gdi::kScreenHeight - kHeight, pocket::gdi::kScreenWidth,
                                kHeight, info->hwndParent, nullptr, nullptr, nullptr);
  if (!window) {
    // The window was not made, so nothing owns the loaded menu yet and it is freed here.
    if (content.menu) DestroyMenu(content.menu);
    return FALSE;
  }
  MenuBar& bar = states.Of(window);
  bar.owner = info->hwndParent;
  bar.menu = content.menu;
  bar.buttons = std::move(content.buttons);
  bar.sip_allowed = !(info->dwFlags & SHCMBF_HIDESIPBUTTON);
  // Lays out now that the buttons are in place, so the first paint and hit tests have rects.
  Layout(window, bar);
  InvalidateRect(window, nullptr, TRUE);
  Bars().push_back(window);
  info->hwndMB = window;
  return TRUE;
}

HWND SHFindMenuBar(HWND owner) {
  using namespace pocket::shell;
  // The first bar in creation order with this owner whose window still exists.
  for (HWND bar : Bars()) {
    const MenuBar* state = states.Find(bar);
    if (state && state->owner == owner && IsWindow(bar)) return bar;
  }
  return nullptr;
}
