// MessageBoxW: a modal platform window in the handheld's look (a caption bar,
// an icon, the text, a row of push buttons), with a modal loop of its own.
// The owner is disabled while it is up. Every answer is journalled.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/bold_font.h"
#include "gdi/surface.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "user/message_loop.h"
#include "user/window.h"
#include "user/window_class.h"

namespace pocket::display {
namespace {

constexpr wchar_t kClassName[] = L"HHMessageBox";
constexpr int kWidth = 224;
constexpr int kCaptionHeight = 22;
constexpr int kMargin = 10;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 60, kButtonHeight = 22, kButtonGap = 8;
constexpr int kTopOfScreenArea = 26;  // below the task bar

struct ButtonKind {
  int id;
  const wchar_t* caption;
  const char* answer;  // in the journal
};
constexpr ButtonKind kOk{IDOK, L"OK", "ok"}, kCancel{IDCANCEL, L"Cancel", "cancel"},
    kAbort{IDABORT, L"Abort", "abort"}, kRetry{IDRETRY, L"Retry", "retry"}, kIgnore{IDIGNORE, L"Ignore", "ignore"},
    kYes{IDYES, L"Yes", "yes"}, kNo{IDNO, L"No", "no"};

// The buttons of each MB_TYPEMASK value, left to right.
struct ButtonSet {
  UINT type;
  std::vector<ButtonKind> buttons;
};
// A type with no row here leaves the box without buttons, and MessageBoxW then fails with
// ERROR_INVALID_PARAMETER.
const ButtonSet kButtonSets[] = {
    {MB_OK, {kOk}},
    {MB_OKCANCEL, {kOk, kCancel}},
    {MB_ABORTRETRYIGNORE, {kAbort, kRetry, kIgnore}},
    {MB_YESNOCANCEL, {kYes, kNo, kCancel}},
    {MB_YESNO, {kYes, kNo}},
    {MB_RETRYCANCEL, {kRetry, kCancel}},
};

// The icon of each MB_ICONMASK value: a disc of a colour with a sign on it.
struct IconKind {
  UINT type;
  COLORREF colour;
  const wchar_t* sign;
};
// Any other MB_ICONMASK value, none included, gives no icon, and Layout then starts the text at
// the left margin.
constexpr IconKind kIcons[] = {
    {MB_ICONHAND, RGB(200, 30, 30), L"\u00D7"},
    {MB_ICONQUESTION, RGB(0, 82, 165), L"?"},
    {MB_ICONEXCLAMATION, RGB(230, 170, 0), L"!"},
    {MB_ICONASTERISK, RGB(0, 82, 165), L"i"},
};

// One Box per call lives on MessageBoxW's stack and reaches the window procedure as
// lpCreateParams; answer stays 0 until a button of this box is pressed, and defaultButton is an
// index into buttons.
struct Box {
  std::wstring text;
  const IconKind* icon = nullptr;
  std::vector<ButtonKind> buttons;
  int defaultButton = 0;
  RECT textRect{};
  int answer = 0;
};

HFONT SignFont() {
  static const HFONT font = CreateBoldFont(22);
  return font;
}

void DrawIcon(HDC dc, const IconKind& icon) {
  HBRUSH fill = CreateSolidBrush(icon.colour);
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  // With no pen the disc has no outline; the brush is selected out before it is deleted, and the
  // sign is centred in the disc's square.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const int top = kCaptionHeight + kMargin;
  Ellipse(dc, kMargin, top, kMargin + kIconSize + 1, top + kIconSize + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(fill);
  HGDIOBJ oldFont = SelectObject(dc, SignFont());
  SetTextColor(dc, RGB(255, 255, 255));
  RECT sign{kMargin, top, kMargin + kIconSize, top + kIconSize};
  DrawTextW(dc, icon.sign, -1, &sign, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

// The whole client is filled here because WM_ERASEBKGND erases nothing; the body text uses the
// same font and flags Layout measured with, so it wraps where textRect expects.
void Paint(HWND window, const Box& box) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  RECT caption{0, 0, client.right, kCaptionHeight};
  FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  RECT titleRect{kMargin / 2 + 1, 0, client.right - kMargin / 2, kCaptionHeight};
  DrawTextW(dc, title, -1, &titleRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT textRect = box.textRect;
  DrawTextW(dc, box.text.c_str(), -1, &textRect, DT_WORDBREAK | DT_NOPREFIX);
  if (box.icon) DrawIcon(dc, *box.icon);
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK MessageBoxProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Until WM_CREATE stores the Box, the user data is 0 and box is null, so each case that needs it
  // checks first.
  Box* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
      return 0;
    case WM_PAINT:
      if (box) Paint(window, *box);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case DM_GETDEFID:
      // The default button's id, with DC_HASDEFID in the high word to mark it as set; 0 before the
      // Box is known.
      return box ? MAKELRESULT(box->buttons[box->defaultButton].id, DC_HASDEFID) : 0;
    // Only the id of one of this box's own buttons becomes the answer; any other command leaves
    // the box up.
    case WM_COMMAND:
      // Escape comes as IDCANCEL, which counts only where there is a Cancel button.
      if (box && std::any_of(box->buttons.begin(), box->buttons.end(),
                             [&](const ButtonKind& b) { return b.id == LOWORD(wparam); }))
        box->answer = LOWORD(wparam);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

const bool g_registered = user::RegisterSystemClass(kClassName, MessageBoxProc);

// Sizes the text and places everything; answers the window's height.
int Layout(Box& box) {
  const int textLeft = box.icon ? kMargin + kIconSize + kMargin : kMargin;
  RECT text{textLeft, kCaptionHeight + kMargin, kWidth - kMargin, kCaptionHeight + kMargin};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  // DT_CALCRECT grows the zero-height rectangle down to the text's height and may narrow its right
  // edge, so right is set back to the full width afterwards.
  DrawTextW(dc, box.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  text.right = kWidth - kMargin;
  // The cap is kScreenHeight minus 140 (26 + 22 + 30 + 22 + 40); longer text is clipped at the
  // bottom when painted.
  const int maxTextHeight = gdi::kScreenHeight - kTopOfScreenArea - kCaptionHeight - 3 * kMargin - kButtonHeight - 40;
  text.bottom = std::min<LONG>(text.bottom, text.top + maxTextHeight);
  box.textRect = text;
  // With an icon and one short line, bodyBottom is 22 + 10 + 32 = 64, so the window is 64 + 10 +
  // 22 + 10 = 106 high.
  const int bodyBottom = std::max<int>(text.bottom, box.icon ? kCaptionHeight + kMargin + kIconSize : 0);
  return bodyBottom + kMargin + kButtonHeight + kMargin;
}

const char* AnswerName(const Box& box) {
  for (const ButtonKind& button : box.buttons)
    if (button.id == box.answer) return button.answer;
  return "";
}

}  // namespace
}  // namespace pocket::display

using namespace pocket::display;

// Answers the pressed button's id, or 0 when the type names no known button set or the window
// cannot be made.
extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  Box box;
  box.text = text ? text : L"";
  const UINT buttons = type & MB_TYPEMASK;
  for (const ButtonSet& set : kButtonSets)
    if (set.type == buttons) box.buttons = set.buttons;
  if (box.buttons.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const IconKind& icon : kIcons)
    if (icon.type == (type & MB_ICONMASK)) box.icon = &icon;
  // The MB_DEFMASK bits shifted down by 8 give a button index, MB_DEFBUTTON2 giving 1; an index
  // past the last button is clamped, so MB_DEFBUTTON3 with MB_OKCANCEL defaults to Cancel.
  box.defaultButton = std::min<int>((type & MB_DEFMASK) >> 8, static_cast<int>(box.buttons.size()) - 1);
  const std::wstring title = caption ? caption : L"Error";

  // The owner's top-level window is the one disabled and enabled again below.
  if (owner) owner = pocket::user::TopLevelOf(owner);
  const int height = Layout(box);
  const int left = (pocket::gdi::kScreenWidth - kWidth) / 2;
  // Centred across the screen and within the area below the task bar, so top is 26 +
  // (kScreenHeight - 26 - height) / 2.
  const int top = kTopOfScreenArea + (pocket::gdi::kScreenHeight - kTopOfScreenArea - height) / 2;
  HWND window = CreateWindowExW((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0, kClassName, title.c_str(),
                                WS_POPUP | WS_BORDER, left, top, kWidth, height, owner, nullptr, nullptr, &box);
  if (!window) return 0;
  RECT client;
  GetClientRect(window, &client);
  const int count = static_cast<int>(box.buttons.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // The buttons form one row centred in the client area: for two buttons the row is 2 * 60 + 8 =
  // 128 wide.
  int x = (client.right - rowWidth) / 2;
  HWND defaultButton = nullptr;
  for (int i = 0; i < count; ++i, x += kButtonWidth + kButtonGap) {
    const bool isDefault = i == box.defaultButton;
    HWND button = CreateWindowExW(0, L"Button", box.buttons[i].caption,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                  x, client.bottom - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(box.buttons[i].id)), nullptr, nullptr);
    if (isDefault) defaultButton = button;
  }

  // An owner that was already disabled is left alone, and stays disabled afterwards.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(defaultButton ? defaultButton : window);
  pocket::user::RunModalLoop(window, [&box] { return box.answer != 0; });
  // The owner is enabled again before the box goes, so it becomes active again.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(window);
  // Recorded once the window is gone, with the answer given by the button's journal name.
  pocket::journal::Record("messagebox", {{"text", pocket::text::ToUtf8(box.text)},
                                         {"caption", pocket::text::ToUtf8(title)},
                                         {"answer", AnswerName(box)}});
  return box.answer;
}
