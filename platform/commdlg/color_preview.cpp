// The colour being chosen, as one framed swatch.
#include "commdlg/color_controls.h"
#include "kit/control_proc.h"
#include "kit/flat_look.h"

namespace pocket::commdlg {
namespace {

using namespace kit;

// Per-window state; the swatch is black until the owner sends kSetPreviewColor.
struct Preview {
  COLORREF color = RGB(0, 0, 0);
};

StateTable<Preview> states;

// The brush is made for the current colour on each paint and deleted right after the fill; the
// frame is drawn last so the fill does not cover it.
void Paint(HWND, const Preview& preview, HDC dc, const RECT& client) {
  HBRUSH brush = CreateSolidBrush(preview.color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  FrameSysColor(dc, client, COLOR_WINDOWFRAME);
}

// wParam carries the COLORREF itself. The repaint skips erasing because Paint covers the whole
// client area.
LRESULT Answer(HWND window, Preview& preview, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSetPreviewColor) {
    preview.color = static_cast<COLORREF>(wParam);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(kPreviewClass, ControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::commdlg
