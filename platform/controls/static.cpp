// "Static": a text label. The parent picks its background with WM_CTLCOLORSTATIC.
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::controls {
namespace {

using namespace kit;

// Labels keep no state of their own; the empty struct only fills the state table that ControlProc
// is given.
struct Static {};
StateTable<Static> statics;

// The low five style bits pick the layout: SS_CENTER and SS_RIGHT wrap words, SS_LEFTNOWORDWRAP
// keeps one line, and any other value is left-aligned and wrapped; SS_RIGHT | SS_NOPREFIX gives
// DT_NOPREFIX | DT_RIGHT | DT_WORDBREAK.
UINT TextFormat(LONG style) {
  UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (style & 0x1F) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
  }
}

void Paint(HWND window, Static&, HDC dc, const RECT&) {
  RECT area = DrawFrame(window, dc);
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLORSTATIC, COLOR_STATICTEXT, COLOR_STATIC);
  FillRect(dc, &area, background);
  SetBkMode(dc, TRANSPARENT);
  const LONG style = StyleOf(window);
  UINT format = TextFormat(style);
  // DT_VCENTER works only with DT_SINGLELINE, so a vertically centred label loses its word
  // breaking.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  const std::wstring text = WindowText(window);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

LRESULT Answer(HWND window, Static&, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      // Without SS_NOTIFY the click is still answered here and goes no further.
      if (StyleOf(window) & SS_NOTIFY) Notify(window, STN_CLICKED);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"Static", ControlProc<statics, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
