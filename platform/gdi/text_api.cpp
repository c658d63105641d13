// Text output and measurement in the selected font.
#include <cwchar>
#include <string_view>

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/text_run.h"

using namespace pocket::gdi;

extern "C" BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                            const int* advances) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  // A null text pointer is allowed only when count is 0.
  if (!dc || (count > 0 && !text)) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  // Clipping is applied first, so the ETO_OPAQUE fill below is clipped to the rectangle too.
  if (rect && (options & ETO_CLIPPED)) canvas = canvas.ClippedTo(*rect);
  // The fill happens even when count is 0, so a call with no text can still clear the rectangle.
  if (rect && (options & ETO_OPAQUE)) canvas.Fill(*rect, ToPixel(dc->bk_color));
  if (count == 0) return TRUE;
  RealizedFont& font = Realize(SelectedFont(*dc));
  const std::wstring_view run(text, count);
  if (dc->bk_mode == OPAQUE) {
    int width = 0;
    // The background width comes from the caller's advances when given, otherwise from the glyph
    // advances. The fill runs down from y for tmHeight rows, so y is the top of the text cell.
    for (UINT i = 0; i < count; ++i) width += advances ? advances[i] : font.GlyphOf(run[i]).advance;
    canvas.Fill({x, y, x + width, y + font.metrics().tmHeight}, ToPixel(dc->bk_color));
  }
  DrawRun(canvas, font, x, y, run, ToPixel(dc->text_color), advances);
  return TRUE;
}

extern "C" BOOL GetTextExtentExPointW(HDC handle, LPCWSTR text, int count, int maxExtent, int* fit, int* advances,
                                      LPSIZE size) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  RealizedFont& font = Realize(SelectedFont(*dc));
  int width = 0, fitting = 0;
  for (int i = 0; i < count; ++i) {
    // advances receives running totals. Glyph widths 5, 6 and 7 give 5, 11 and 18, and with
    // maxExtent 12 fit becomes 2.
    width += font.GlyphOf(text[i]).advance;
    if (advances) advances[i] = width;
    if (width <= maxExtent) fitting = i + 1;
  }
  if (fit) *fit = fitting;
  if (size) *size = {width, font.metrics().tmHeight};
  return TRUE;
}

extern "C" BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
  if (!size) return FALSE;
  // The maximum extent of 0 has no effect here, because fit is not requested.
  return GetTextExtentExPointW(handle, text, count, 0, nullptr, nullptr, size);
}

extern "C" BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  if (!metrics) return FALSE;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  *metrics = Realize(SelectedFont(*dc)).metrics();
  return TRUE;
}

// The installed family that draws the selected font, after any fallback.
extern "C" int GetTextFaceW(HDC handle, int count, LPWSTR faceName) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  const std::wstring& family = Realize(SelectedFont(*dc)).family();
  // With no buffer, the result is the length needed including the terminator.
  if (!faceName) return static_cast<int>(family.size()) + 1;
  if (count <= 0) return 0;
  // Copies at most count - 1 characters and truncates the rest. The result does not count the
  // terminator.
  const size_t n = std::min(family.size(), static_cast<size_t>(count - 1));
  std::wmemcpy(faceName, family.data(), n);
  faceName[n] = L'\0';
  return static_cast<int>(n);
}
