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

commctrl::WindowStates<Preview> states;

void Paint(HWND window, const Preview& preview) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(preview.color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  commctrl::FrameRectangle(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  EndPaint(window, &paint);
}

LRESULT Answer(HWND window, Preview& preview, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSetPreviewColor) {
    preview.color = static_cast<COLORREF>(wParam);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered =
    user::RegisterSystemClass(kPreviewClass, commctrl::PaintedControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::commdlg
