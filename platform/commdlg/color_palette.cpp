// A grid of colour cells; tapping one selects it and tells the parent.
#include <algorithm>
#include <vector>

#include "commctrl/draw.h"
#include "commctrl/window_state.h"
#include "commdlg/color_controls.h"
#include "user/window_class.h"

namespace pocket::commdlg {
namespace {

constexpr int kGap = 2;

struct Palette {
  std::vector<COLORREF> colors;
  int selection = -1;
};

commctrl::WindowStates<Palette> states;

RECT CellRect(HWND window, const Palette& palette, int index) {
  RECT client;
  GetClientRect(window, &client);
  const int rows = std::max<int>(1, (static_cast<int>(palette.colors.size()) + kPaletteColumns - 1) / kPaletteColumns);
  const int width = (client.right + kGap) / kPaletteColumns;
  const int height = (client.bottom + kGap) / rows;
  const int column = index % kPaletteColumns;
  const int row = index / kPaletteColumns;
  return {column * width, row * height, column * width + width - kGap, row * height + height - kGap};
}

void Paint(HWND window, const Palette& palette) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  for (size_t i = 0; i < palette.colors.size(); ++i) {
    const RECT cell = CellRect(window, palette, static_cast<int>(i));
    HBRUSH brush = CreateSolidBrush(palette.colors[i]);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
    const bool selected = static_cast<int>(i) == palette.selection;
    commctrl::FrameRectangle(dc, cell, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    if (selected) {
      const RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      commctrl::FrameRectangle(dc, inner, GetSysColor(COLOR_WINDOW));
    }
  }
  EndPaint(window, &paint);
}

LRESULT Answer(HWND window, Palette& palette, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const POINT point = commctrl::PointOf(lParam);
      for (size_t i = 0; i < palette.colors.size(); ++i) {
        if (!commctrl::Contains(CellRect(window, palette, static_cast<int>(i)), point)) continue;
        palette.selection = static_cast<int>(i);
        InvalidateRect(window, nullptr, FALSE);
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), kPaletteSelected),
                     reinterpret_cast<LPARAM>(window));
        break;
      }
      return 0;
    }
    case kSetColors: {
      const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
      palette.colors.assign(colors, colors + wParam);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case kSetSelection:
      palette.selection =
          static_cast<int>(wParam) < static_cast<int>(palette.colors.size()) ? static_cast<int>(wParam) : -1;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case kGetSelection:
      return palette.selection;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered =
    user::RegisterSystemClass(kPaletteClass, commctrl::PaintedControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::commdlg
