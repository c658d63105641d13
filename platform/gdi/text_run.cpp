/*
 * Lays each character's glyph left to right from a running pen, blending its coverage against a
 * shared baseline, then draws underline and strike-out bars from x to the pen's end; returns how
 * far the pen moved.
 */
#include "gdi/text_run.h"

namespace pocket::gdi {

int DrawRun(Canvas& canvas, RealizedFont& font, int x, int y, std::wstring_view text, uint32_t ink,
            const int* advances) {
  const TEXTMETRICW& tm = font.metrics();
  // Glyph tops are measured up from this line: y 10 with ascent 12 puts the baseline at 22.
  const int baseline = y + tm.tmAscent;
  int pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = font.GlyphOf(text[i]);
    if (glyph.width > 0 && glyph.rows > 0)
      canvas.Blend(pen + glyph.left, baseline - glyph.top, glyph.coverage.data(), glyph.width, glyph.rows,
                   glyph.width, ink);
    // Caller advances are read once per character, so they need as many entries as text has.
    pen += advances ? advances[i] : glyph.advance;
  }
  const int thickness = font.line_thickness();
  if (tm.tmUnderlined) {
    const int top = baseline + font.underline_offset();
    canvas.Fill({x, top, pen, top + thickness}, ink);
  }
  if (tm.tmStruckOut) {
    const int top = baseline + font.strikeout_offset();
    canvas.Fill({x, top, pen, top + thickness}, ink);
  }
  return pen - x;
}

}  // namespace pocket::gdi
