/*
 * Creates the stock brushes, pens and fonts once, on the first call to Stock, and registers them
 * in the object table with the stock flag set. Each one sits at its stock index in the array.
 * Indices below DEFAULT_GUI_FONT that are not filled in stay null, so they return null just like
 * out-of-range ones.
 */
#include "gdi/stock.h"

#include <array>
#include <cwchar>

#include "gdi/objects.h"

namespace pocket::gdi {
namespace {

Font StockFont(LONG weight) {
  Font font;
  font.log.lfHeight = kDefaultFontHeight;
  font.log.lfWeight = weight;
  font.log.lfCharSet = DEFAULT_CHARSET;
  font.log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  // Copies at most LF_FACESIZE - 1 characters, so the last element keeps the zero that log{} gave
  // it and the name is always terminated.
  std::wcsncpy(font.log.lfFaceName, kDefaultFace, LF_FACESIZE - 1);
  return font;
}

}  // namespace

HGDIOBJ Stock(int index) {
  // The static local is initialised once, so the handles are made on the first call and reused
  // afterwards.
  static const auto table = [] {
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects{};
    objects[WHITE_BRUSH] = AddStockObject(Brush{false, RGB(255, 255, 255)});
    objects[LTGRAY_BRUSH] = AddStockObject(Brush{false, RGB(192, 192, 192)});
    objects[GRAY_BRUSH] = AddStockObject(Brush{false, RGB(128, 128, 128)});
    objects[DKGRAY_BRUSH] = AddStockObject(Brush{false, RGB(64, 64, 64)});
    objects[BLACK_BRUSH] = AddStockObject(Brush{false, RGB(0, 0, 0)});
    objects[NULL_BRUSH] = AddStockObject(Brush{true, 0});
    objects[WHITE_PEN] = AddStockObject(Pen{PS_SOLID, 1, RGB(255, 255, 255)});
    objects[BLACK_PEN] = AddStockObject(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
    objects[NULL_PEN] = AddStockObject(Pen{PS_NULL, 1, 0});
    objects[SYSTEM_FONT] = AddStockObject(StockFont(FW_NORMAL));
    // Uses the same settings as SYSTEM_FONT but gets its own handle.
    objects[DEFAULT_GUI_FONT] = AddStockObject(StockFont(FW_NORMAL));
    return objects;
  }();
  // Rejects negative indices and any index past DEFAULT_GUI_FONT.
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return table[index];
}

}  // namespace pocket::gdi
