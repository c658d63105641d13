/*
 * Shared helpers for the standard controls: registering a class as a system class, routing
 * notifications, asking the parent for colours and drawing flat one-pixel frames. Notify and
 * AskBackground both send to NotifyTarget, which is a child control's parent or otherwise its
 * owner. InsideFrame and DrawFrame share one rule: a WS_BORDER control whose client area is its
 * whole window draws its border itself, one pixel in. The rest read window text and style and turn
 * a message lParam into a point.
 */
#include "controls/control_support.h"

#include "user/window_class.h"

namespace pocket::controls {

bool RegisterControlClass(LPCWSTR name, WNDPROC proc) { return user::RegisterSystemClass(name, proc); }

HWND NotifyTarget(HWND control) {
  return (StyleOf(control) & WS_CHILD) ? GetParent(control) : GetWindow(control, GW_OWNER);
}

// The control id goes in the low word and the code in the high word; a non-null target overrides
// NotifyTarget.
void Notify(HWND control, int code, HWND target) {
  SendMessageW(target ? target : NotifyTarget(control), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(control), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(control));
}

HFONT FontOrStock(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

int LineHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight;
}

// Colours are set before the parent is asked, so its answer can change them. Grey text for a
// disabled control is applied afterwards, over the parent's choice. A zero answer falls back to
// the system brush.
HBRUSH AskBackground(HWND control, HDC dc, UINT message, int text_colour, int back_colour) {
  SetTextColor(dc, GetSysColor(text_colour));
  SetBkColor(dc, GetSysColor(back_colour));
  SetBkMode(dc, OPAQUE);
  const HWND parent = NotifyTarget(control);
  const auto answer = parent ? SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(control))
                             : 0;
  if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(back_colour);
}

namespace {

// A client area as large as the window means no non-client border was taken off.
bool BorderInClientArea(HWND control, const RECT& client) {
  RECT window{};
  GetWindowRect(control, &window);
  return (StyleOf(control) & WS_BORDER) && client.right == window.right - window.left &&
         client.bottom == window.bottom - window.top;
}

}  // namespace

RECT InsideFrame(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  if (!BorderInClientArea(control, client)) return client;
  return {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

RECT DrawFrame(HWND control, HDC dc) {
  RECT client{};
  GetClientRect(control, &client);
  if (BorderInClientArea(control, client)) FrameColour(dc, client, COLOR_WINDOWFRAME);
  return InsideFrame(control);
}

void FillColour(HDC dc, const RECT& rect, int colour) { FillRect(dc, &rect, GetSysColorBrush(colour)); }

void FrameColour(HDC dc, const RECT& rect, int colour) {
  const HBRUSH brush = GetSysColorBrush(colour);
  const RECT edges[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                        {rect.left, rect.top, rect.left + 1, rect.bottom},
                        {rect.right - 1, rect.top, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

POINT PointOf(LPARAM lparam) {
  // Sign-extended, so points left of or above the window come out negative.
  return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

LONG StyleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

}  // namespace pocket::controls
