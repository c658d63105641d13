/*
 * Makes bold Tahoma fonts by pixel height; the caption font is created on the first call and then
 * shared.
 */
#include "display/bold_font.h"

#include <cwchar>

namespace pocket::display {

HFONT CreateBoldFont(int height) {
  LOGFONTW look{};
  look.lfHeight = -height;
  look.lfWeight = FW_BOLD;
  wcscpy(look.lfFaceName, L"Tahoma");
  return CreateFontIndirectW(&look);
}

HFONT CaptionFont() {
  static const HFONT font = CreateBoldFont(12);
  return font;
}

}  // namespace pocket::display
