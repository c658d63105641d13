/*
 * Services shared by controls: choosing whom to notify, sending WM_COMMAND and WM_NOTIFY, asking
 * for background colours, stylus capture, a repeat timer, and text measuring. Nothing is kept
 * between calls except the repeat timer, which lives on the control under timer id 1. A control's
 * own timers must therefore use other ids, or Repeating takes them for the repeat.
 */
#include "kit/control_support.h"

#include "kit/control_proc.h"

namespace pocket::kit {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat comes after 400 ms; Repeating then re-arms the timer at 100 ms.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

}  // namespace

HWND NotifyTarget(HWND control) {
  return (StyleOf(control) & WS_CHILD) ? GetParent(control) : GetWindow(control, GW_OWNER);
}

void Notify(HWND control, int code, HWND target) {
  // The notification code is cut to 16 bits for the high word of wParam.
  SendMessageW(target ? target : NotifyTarget(control), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(control), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR& header) {
  header.hwndFrom = control;
  // The identifier is both in the header and in wParam, which is what WM_NOTIFY receivers read.
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header.code = code;
  return SendMessageW(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The defaults are set before asking, so the parent may override them. If there is no parent or
// the answer is zero, the system brush of back_color is returned.
HBRUSH AskBackground(HWND control, HDC dc, UINT message, int text_color, int back_color) {
  SetTextColor(dc, GetSysColor(text_color));
  SetBkColor(dc, GetSysColor(back_color));
  SetBkMode(dc, OPAQUE);
  const HWND parent = NotifyTarget(control);
  const auto answer =
      parent ? SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)) : 0;
  // Applied after the parent answered, so grey text on a disabled control wins over the parent's
  // colour.
  if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(back_color);
}

void HoldStylus(HWND control) { SetCapture(control); }

bool ReleaseStylus(HWND control) {
  // Only a capture this control holds is released, so another window's capture survives.
  if (GetCapture() != control) return false;
  ReleaseCapture();
  return true;
}

void StartRepeat(HWND control) { SetTimer(control, kRepeatTimer, kFirstRepeatMs, nullptr); }

bool Repeating(HWND control, WPARAM timer) {
  if (timer != kRepeatTimer) return false;
  // SetTimer with the same id replaces the timer, switching it from the first 400 ms pause to 100
  // ms steps.
  SetTimer(control, kRepeatTimer, kRepeatMs, nullptr);
  return true;
}

void StopRepeat(HWND control) { KillTimer(control, kRepeatTimer); }

int LineHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight;
}

int LineHeightOf(HWND control) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, FontOf(control));
  const int height = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return height;
}

std::wstring WindowText(HWND window) {
  // Room for the text plus a terminator, then cut to the count actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The short casts keep negative coordinates, which a captured stylus outside the window produces.
POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

bool Contains(const RECT& rect, POINT point) {
  // Right and bottom are exclusive, as in the rest of RECT handling.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

LONG StyleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

}  // namespace pocket::kit
