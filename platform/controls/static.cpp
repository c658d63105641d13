// "Static": a text label. The parent picks its background with WM_CTLCOLORSTATIC.
#include "controls/control_state.h"
#include "controls/control_support.h"

namespace pocket::controls {
namespace {

struct Static {
  HFONT font = nullptr;
};
StateTable<Static> statics;

UINT TextFormat(LONG style) {
  UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (style & 0x1F) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
  }
}

void Paint(HWND window, Static& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  RECT area = DrawFrame(window, dc);
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLORSTATIC, COLOR_STATICTEXT, COLOR_STATIC);
  FillRect(dc, &area, background);
  const HGDIOBJ old_font = SelectObject(dc, FontOrStock(state.font));
  SetBkMode(dc, TRANSPARENT);
  const LONG style = StyleOf(window);
  UINT format = TextFormat(style);
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  const std::wstring text = WindowText(window);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  SelectObject(dc, old_font);
  EndPaint(window, &paint);
}

LRESULT Answer(HWND window, Static& state, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (StyleOf(window) & SS_NOTIFY) Notify(window, STN_CLICKED);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

[[maybe_unused]] const bool registered =
    RegisterControlClass(L"Static", commctrl::PaintedControlProc<statics, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
