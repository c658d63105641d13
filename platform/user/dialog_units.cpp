// Dialog units: a quarter of the average letter width and an eighth of the
// character height of the dialog's font.
#include "user/dialog.h"
#include "user/window.h"

namespace pocket::user {
namespace {

// MulDiv's rounding: halves away from zero.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

RECT DialogUnitsToPixels(const RECT& units, POINT base) {
  return {Scale(units.left, base.x, 4), Scale(units.top, base.y, 8), Scale(units.right, base.x, 4),
          Scale(units.bottom, base.y, 8)};
}

POINT BaseUnitsOf(HFONT font) {
  static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE extent{};
  GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" LONG GetDialogBaseUnits(void) {
  static const POINT base = BaseUnitsOf(nullptr);
  return MAKELONG(base.x, base.y);
}

extern "C" BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  const Window* w = FromHandle(dialog);
  if (!w || !w->dialog || !rect) return FALSE;
  *rect = DialogUnitsToPixels(*rect, w->base_units);
  return TRUE;
}
