/*
 * Draws the bar across the top of the screen with the foreground window's title, the local time
 * and, when that window wants one, an OK button. All state sits in one function-local TaskBar.
 * UpdateTaskBar, hooked during static initialisation to run before each message-loop wait, takes a
 * fresh Shown snapshot with Current and repaints only when it differs from the stored one. The
 * window procedure paints from the stored snapshot only. It tracks a press on the OK button with
 * mouse capture and sends WM_COMMAND IDOK to the snapshot's foreground window when the press is
 * released over the button.
 */
#include "display/taskbar.h"

#include <winnls.h>

#include <string>

#include "display/bold_font.h"
#include "gdi/surface.h"
#include "user/message_loop.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_look.h"

namespace pocket::display {
namespace {

constexpr wchar_t kClassName[] = L"HHTaskBar";
// The OK button fills the right end of the bar; with kTaskBarHeight also 26 its area is square.
constexpr int kOkWidth = 26;
constexpr int kPadding = 4;

// What the bar shows; it repaints when this changes.
struct Shown {
  // Null when no window is in front or when the bar itself is reported as foreground.
  HWND foreground = nullptr;
  std::wstring title;
  std::wstring time;
  bool ok = false;
  bool hidden = false;  // the foreground window asked the shell for the whole screen
  // Memberwise comparison, so a new title, another minute on the clock or a flipped flag each
  // count as a change and cause a repaint.
  bool operator==(const Shown&) const = default;
};

struct TaskBar {
  HWND window = nullptr;
  Shown shown;
  // True only while the mouse, captured by a press on the button, is over it; Paint draws the
  // button inverted then.
  bool okPressed = false;
};

// The one bar of the process, built on first use.
TaskBar& Bar() {
  static TaskBar bar;
  return bar;
}

// A null window never wants the button; either the extended caption style or the window's look can
// ask for it.
bool WantsOk(HWND window) {
  return window && ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) || user::LookOf(window).done_button);
}

std::wstring DeviceTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[32] = {};
  // TIME_NOSECONDS keeps the text to hours and minutes, so the clock changes the snapshot at most
  // once a minute.
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, text, 32);
  return text;
}

Shown Current() {
  Shown shown;
  shown.foreground = GetForegroundWindow();
  // The bar must not describe itself: its title would show and IDOK would be sent to it.
  if (shown.foreground == Bar().window) shown.foreground = nullptr;
  if (shown.foreground) {
    wchar_t title[256] = {};
    // Titles longer than 255 characters are cut to fit the buffer.
    GetWindowTextW(shown.foreground, title, 256);
    shown.title = title;
  }
  shown.time = DeviceTime();
  shown.ok = WantsOk(shown.foreground);
  // Without a foreground window the bar stays shown; it hides only for a window whose look turns
  // the task bar off.
  shown.hidden = shown.foreground && !user::LookOf(shown.foreground).task_bar;
  return shown;
}

// With a screen width of W this is {W-26, 0, W, 26}.
RECT OkRect() { return {gdi::kScreenWidth - kOkWidth, 0, gdi::kScreenWidth, kTaskBarHeight}; }

void DrawOk(HDC dc, bool pressed) {
  const RECT area = OkRect();
  const int size = 20;
  // Centres a 20-pixel circle in the 26-pixel area: left = (2W-26-20)/2 = W-23 and top =
  // (0+26-20)/2 = 3.
  const int left = (area.left + area.right - size) / 2, top = (area.top + area.bottom - size) / 2;
  // A press swaps the fill and text colours of the button.
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(pressed ? COLOR_CAPTIONTEXT : COLOR_ACTIVECAPTION));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_CAPTIONTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Ellipse(dc, left, top, left + size, top + size);
  // The old pen and brush go back in first, so the created pen is no longer selected when it is
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  SetTextColor(dc, GetSysColor(pressed ? COLOR_ACTIVECAPTION : COLOR_CAPTIONTEXT));
  RECT text{left, top, left + size, top + size};
  DrawTextW(dc, L"ok", 2, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND window) {
  const TaskBar& bar = Bar();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area{0, 0, gdi::kScreenWidth, kTaskBarHeight};
  // The whole bar is filled here because WM_ERASEBKGND does no erasing.
  FillRect(dc, &area, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  // The clock sits at the right, left of the OK button when it shows.
  const int clockRight = (bar.shown.ok ? OkRect().left : area.right) - kPadding;
  SIZE clockSize{};
  GetTextExtentPoint32W(dc, bar.shown.time.c_str(), static_cast<int>(bar.shown.time.size()), &clockSize);
  RECT clock{clockRight - clockSize.cx, 0, clockRight, kTaskBarHeight};
  DrawTextW(dc, bar.shown.time.c_str(), -1, &clock, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The title takes what the clock leaves and ends in an ellipsis when it does not fit.
  RECT title{kPadding + 2, 0, clock.left - kPadding, kTaskBarHeight};
  DrawTextW(dc, bar.shown.title.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);
  if (bar.shown.ok) DrawOk(dc, bar.okPressed);
  EndPaint(window, &paint);
}

// The mouse position is in client coordinates, which match the screen because the bar sits at
// (0,0). There is no hit while the button is hidden.
bool InOk(LPARAM position) {
  POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  RECT ok = OkRect();
  return Bar().shown.ok && PtInRect(&ok, point);
}

void SetOkPressed(HWND window, bool pressed) {
  // An unchanged state costs no repaint; a change repaints only the button area.
  if (Bar().okPressed == pressed) return;
  Bar().okPressed = pressed;
  RECT ok = OkRect();
  InvalidateRect(window, &ok, FALSE);
}

LRESULT CALLBACK TaskBarProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claiming the background as erased avoids a flash, since Paint covers every pixel of the
      // bar.
      return 1;
    case WM_LBUTTONDOWN:
      // Capture starts only on a press over the button, so moves and releases that follow any
      // other press are ignored.
      if (InOk(lparam)) {
        SetCapture(window);
        SetOkPressed(window, true);
      }
      return 0;
    case WM_MOUSEMOVE:
      // Sliding off the button releases it and sliding back presses it again, as long as the
      // button is held.
      if (GetCapture() == window) SetOkPressed(window, InOk(lparam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != window) return 0;
      ReleaseCapture();
      // Read before SetOkPressed clears it; a release away from the button sends nothing.
      const bool chosen = Bar().okPressed;
      SetOkPressed(window, false);
      // The command goes synchronously to the foreground window of the last snapshot.
      if (chosen && Bar().shown.foreground) SendMessageW(Bar().shown.foreground, WM_COMMAND, IDOK, 0);
      return 0;
    }
    case WM_NCDESTROY:
      // Forgetting the handle lets the next UpdateTaskBar build a new bar.
      Bar().window = nullptr;
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

const bool g_registered = user::RegisterSystemClass(kClassName, TaskBarProc);
// The comma expression installs the hook while statics are initialised.
const bool g_hooked = (user::SetBeforeWaitHook(UpdateTaskBar), true);

// The bar's own window does not count, so the bar alone never keeps itself alive.
bool AnyWindowShowing() {
  for (HWND window : user::TopLevels())
    if (window != Bar().window && IsWindowVisible(window)) return true;
  return false;
}

}  // namespace

void UpdateTaskBar() {
  TaskBar& bar = Bar();
  if (!bar.window) {
    if (!AnyWindowShowing()) return;
    // Topmost and not activating, so the bar stays above application windows and never takes the
    // foreground from them.
    bar.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, nullptr, WS_POPUP, 0, 0,
                                 gdi::kScreenWidth, kTaskBarHeight, nullptr, nullptr, nullptr, nullptr);
    if (!bar.window) return;
    bar.shown = Current();
    // SW_SHOWNA shows the bar without activating it.
    ShowWindow(bar.window, bar.shown.hidden ? SW_HIDE : SW_SHOWNA);
    InvalidateRect(bar.window, nullptr, FALSE);
  } else if (Shown now = Current(); !(now == bar.shown)) {
    // Show or hide only when the hidden flag flips; other changes just repaint.
    if (now.hidden != bar.shown.hidden) ShowWindow(bar.window, now.hidden ? SW_HIDE : SW_SHOWNA);
    bar.shown = std::move(now);
    InvalidateRect(bar.window, nullptr, FALSE);
  }
  // Paints any invalid part at once instead of waiting for a WM_PAINT to be queued.
  UpdateWindow(bar.window);
}

std::optional<POINT> TaskBarOkButton() {
  // Refreshing first makes the answer follow the current foreground window.
  UpdateTaskBar();
  const TaskBar& bar = Bar();
  if (!bar.window || !bar.shown.ok || !IsWindowVisible(bar.window)) return std::nullopt;
  RECT ok = OkRect();
  // For a screen width of W this is (W-13, 13).
  return POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2};
}

}  // namespace pocket::display
