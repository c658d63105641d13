// The colour chooser's own controls: a palette of colour cells to pick from,
// and the preview of the colour being chosen.
#pragma once
#include <windows.h>

namespace pocket::commdlg {

inline constexpr wchar_t kPaletteClass[] = L"HHColorPalette";
inline constexpr wchar_t kPreviewClass[] = L"HHColorPreview";

// Palette: wParam = number of cells, lParam = const COLORREF*; the cells are
// laid out in rows of kPaletteColumns. Keeps no selection.
inline constexpr UINT kSetColors = WM_USER + 1;
// Palette: wParam = selected cell, or -1 for none.
inline constexpr UINT kSetSelection = WM_USER + 2;
inline constexpr UINT kGetSelection = WM_USER + 3;
// Preview: wParam = the colour.
inline constexpr UINT kSetPreviewColor = WM_USER + 4;
// Sent by the palette to its parent as WM_COMMAND's notification code when
// the user taps a cell.
inline constexpr WORD kPaletteSelected = 1;

inline constexpr int kPaletteColumns = 8;

// The chooser's controls, besides IDOK and IDCANCEL. The fields, the
// preview, the palettes and the buttons keep the identifiers programs and
// scripts know the platform's colour dialog's controls by.
enum ChooserControl : int {
  kRedEdit = 706,
  kGreenEdit = 707,
  kBlueEdit = 708,
  kPreview = 709,
  kAddButton = 712,
  kDefineButton = 719,
  kBasicPalette = 720,
  kCustomPalette = 721,
  kRedLabel = 726,
  kGreenLabel = 727,
  kBlueLabel = 728,
  kBasicLabel = 730,
  kCustomLabel,
  kRedUpDown,
  kGreenUpDown,
  kBlueUpDown,
};

}  // namespace pocket::commdlg
