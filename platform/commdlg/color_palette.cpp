// A grid of colour cells; tapping one selects it and tells the parent.
#include <algorithm>
#include <vector>

#include "commdlg/color_controls.h"
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::commdlg {
namespace {

using namespace kit;

// Pixels left between neighbouring cells, both across and down.
constexpr int kGap = 2;

// selection is a cell index, or −1 for none.
struct Palette {
  std::vector<COLORREF> colors;
  int selection = -1;
};

// Holds one Palette for each palette window, created on demand through the state table.
StateTable<Palette> states;

// Cells share the client area evenly. For a 228 × 106 client with 48 colours there are 6 rows, so
// the stride is (228 + 2) / 8 = 28 across and (106 + 2) / 6 = 18 down, and each cell is 26 × 16.
RECT CellRect(HWND window, const Palette& palette, int index) {
  RECT client;
  GetClientRect(window, &client);
  // Partial rows round up; an empty palette still counts as one row so the height division stays
  // valid.
  const int rows = std::max<int>(1, (static_cast<int>(palette.colors.size()) + kPaletteColumns - 1) / kPaletteColumns);
  const int width = (client.right + kGap) / kPaletteColumns;
  const int height = (client.bottom + kGap) / rows;
  const int column = index % kPaletteColumns;
  const int row = index / kPaletteColumns;
  return {column * width, row * height, column * width + width - kGap, row * height + height - kGap};
}

void Paint(HWND window, const Palette& palette, HDC dc, const RECT& client) {
  FillSysColor(dc, client, COLOR_WINDOW);
  for (size_t i = 0; i < palette.colors.size(); ++i) {
    const RECT cell = CellRect(window, palette, static_cast<int>(i));
    // One brush is made for each cell and deleted at once after filling.
    HBRUSH brush = CreateSolidBrush(palette.colors[i]);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
    const bool selected = static_cast<int>(i) == palette.selection;
    // The selected cell gets a highlight frame plus an inner frame in the window colour so it
    // stands apart from its neighbours.
    FrameSysColor(dc, cell, selected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    if (selected) FrameSysColor(dc, Inset(cell, 1), COLOR_WINDOW);
  }
}

LRESULT Answer(HWND window, Palette& palette, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const POINT point = PointOf(lParam);
      for (size_t i = 0; i < palette.colors.size(); ++i) {
        if (!Contains(CellRect(window, palette, static_cast<int>(i)), point)) continue;
        // The selection is set before WM_COMMAND is sent, so a parent that answers with
        // kGetSelection already reads the new cell.
        palette.selection = static_cast<int>(i);
        InvalidateRect(window, nullptr, FALSE);
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), kPaletteSelected),
                     reinterpret_cast<LPARAM>(window));
        break;
      }
      // A tap in a gap or outside every cell changes nothing and notifies no one.
      return 0;
    }
    case kSetColors: {
      const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
      // wParam entries are copied, so the sender's array can change afterwards without affecting
      // the palette.
      palette.colors.assign(colors, colors + wParam);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case kSetSelection:
      // Any index at or beyond the cell count, including −1, becomes −1.
      palette.selection =
          static_cast<int>(wParam) < static_cast<int>(palette.colors.size()) ? static_cast<int>(wParam) : -1;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case kGetSelection:
      return palette.selection;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The result is kept only so that RegisterControl runs during the static initialisation of this
// file.
[[maybe_unused]] const bool kRegistered = RegisterControl(kPaletteClass, ControlProc<states, Paint, Answer>);

}  // namespace
}  // namespace pocket::commdlg
