/*
 * Font keeping and painting for kit controls: each control's font is stored and read back through
 * DefWindowProcW, and PaintScope selects that font into the paint DC, restoring the old font
 * before EndPaint.
 */
#include "kit/control_proc.h"

#include "user/window_class.h"

namespace pocket::kit {

HFONT FontOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(DefWindowProcW(control, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void KeepFont(HWND control, HFONT font) {
  DefWindowProcW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

PaintScope::PaintScope(HWND control)
    : control_(control), dc_(BeginPaint(control, &paint_)), old_font_(SelectObject(dc_, FontOf(control))) {
  GetClientRect(control, &client_);
}

PaintScope::~PaintScope() {
  SelectObject(dc_, old_font_);
  EndPaint(control_, &paint_);
}

bool RegisterControl(LPCWSTR name, WNDPROC proc, UINT class_style) {
  return user::RegisterSystemClass(name, proc, class_style);
}

}  // namespace pocket::kit
