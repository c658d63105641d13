// The colour being chosen, as one framed swatch.
#include "commctrl/draw.h"
#include "commctrl/window_state.h"
#include "commdlg/color_controls.h"
#include "user/window_class.h"

namespace pocket::commdlg {
namespace {

struct Preview {
  COLORREF color = RGB(0, 0, 0);
};

commctrl::WindowStates<Preview>& States() {
  static commctrl::WindowStates<Preview> states;
  return states;
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Preview& preview = States().Of(window);
  switch (message) {
    case WM_NCDESTROY:
      States().Drop(window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(preview.color);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      commctrl::FrameRectangle(dc, client, GetSysColor(COLOR_WINDOWFRAME));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case kSetPreviewColor:
      preview.color = static_cast<COLORREF>(wParam);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = [] {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &PreviewProc;
  window_class.lpszClassName = kPreviewClass;
  user::RegisterSystemClass(window_class);
  return true;
}();

}  // namespace
}  // namespace pocket::commdlg
