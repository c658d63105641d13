/*
 * Turns a LOGFONTW into a FreeType face at a pixel size. MatchFace picks the file, and the
 * constructor opens it, derives the em size from lfHeight and fills TEXTMETRICW from the face's
 * design measures. GlyphOf then renders each character on first request and caches it. Realize
 * keeps one RealizedFont per description in a static map that nothing erases, so the references it
 * returns stay valid for the process's life. Width sums the same cached advances that drawing
 * uses.
 */
#include "gdi/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "gdi/font_match.h"
#include "gdi/stock.h"
#include "kernel/text.h"

namespace pocket::gdi {
namespace {

// FreeType is initialised once, on first call; a failed FT_Init_FreeType leaves the library null,
// and faces then fail to open.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  return library;
}

// A face's vertical measures and line positions in its design units. Cell
// heights follow the Windows ascent and descent of the OS/2 table, as the
// platform's own fonts do, so a cell holds every accent.
struct Design {
  // Defaults used when no face opened: a 2048-unit em split 1638 above and 410 below the baseline,
  // so the cell equals the em.
  double units_per_em = 2048, ascender = 1638, descender = 410;
  double average_width = 0, max_width = 0;  // 0: unknown
  double underline_position = -205, line_thickness = 100, strikeout_position = 614;
};

Design DesignOf(FT_Face ft) {
  Design d;
  if (!ft) return d;
  if (ft->units_per_EM) d.units_per_em = ft->units_per_EM;
  // Strikeout defaults to 30% of the em unless the OS/2 table gives a positive position.
  d.strikeout_position = d.units_per_em * 0.3;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  // The OS/2 Windows ascent and descent come first; otherwise FreeType's ascender and descender
  // are used, with the descender negated because FreeType gives it as a negative value.
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    d.ascender = os2->usWinAscent, d.descender = os2->usWinDescent;
  } else if (ft->ascender - ft->descender > 0) {
    d.ascender = ft->ascender, d.descender = -ft->descender;
  }
  if (os2 && os2->xAvgCharWidth > 0) d.average_width = os2->xAvgCharWidth;
  if (os2 && os2->yStrikeoutPosition > 0) d.strikeout_position = os2->yStrikeoutPosition;
  d.max_width = ft->max_advance_width;
  // FreeType's underline_position is negative below the baseline; both underline values are taken
  // only when a thickness is given.
  if (ft->underline_thickness > 0) {
    d.underline_position = ft->underline_position;
    d.line_thickness = ft->underline_thickness;
  }
  return d;
}

}  // namespace

struct RealizedFont::Face {
  FT_Face ft = nullptr;
  ~Face() {
    if (ft) FT_Done_Face(ft);
  }
};

// lfHeight < 0 asks for that character (em) height in pixels, > 0 for that
// cell height, 0 for the default. Sizes beyond what a 240 x 320 screen can
// show are clamped.
RealizedFont::RealizedFont(const LOGFONTW& font) : face_(std::make_unique<Face>()) {
  // MatchFace may fall back to another family, so family_ records the one actually chosen. With no
  // path, or a file FreeType cannot open, ft stays null: metrics then come from the Design
  // defaults and no glyph draws.
  const FaceFile file = MatchFace(font);
  family_ = file.family;
  if (file.path.empty() || FT_New_Face(Library(), file.path.c_str(), file.index, &face_->ft) != 0)
    face_->ft = nullptr;
  // Bold or oblique is synthesised only when asked for and the chosen file lacks it, so a real
  // bold face is not thickened again.
  embolden_ = font.lfWeight >= FW_SEMIBOLD && !file.bold;
  oblique_ = font.lfItalic && !file.italic;

  const Design design = DesignOf(face_->ft);
  const LONG height = font.lfHeight == 0 ? kDefaultFontHeight : font.lfHeight;
  const double cell = design.ascender + design.descender;
  // A negative height is the em itself; a positive one is a cell height scaled by units_per_em /
  // cell. Example: lfHeight 13 with ascent 1901, descent 483 and a 2048-unit em gives 13 * 2048 /
  // 2384 ≈ 11.17, rounded to 11 px. The result is clamped to 1..400.
  const int em = std::clamp(height < 0 ? -height : static_cast<int>(std::lround(height * design.units_per_em / cell)),
                            1, 400);
  if (face_->ft) FT_Set_Pixel_Sizes(face_->ft, 0, em);
  // Converts design units to whole pixels at this em, rounding to nearest.
  auto scale = [&](double units) { return static_cast<int>(std::lround(units * em / design.units_per_em)); };

  TEXTMETRICW& tm = metrics_;
  tm.tmAscent = scale(design.ascender);
  tm.tmDescent = scale(design.descender);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is the part of the cell beyond the em, never negative.
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - em);
  tm.tmExternalLeading = 0;
  tm.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  tm.tmItalic = font.lfItalic;
  tm.tmUnderlined = font.lfUnderline;
  tm.tmStruckOut = font.lfStrikeOut;
  tm.tmFirstChar = L' ';
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = L'?';
  tm.tmBreakChar = L' ';
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = kLogPixels;
  tm.tmCharSet = DEFAULT_CHARSET;
  // TMPF_FIXED_PITCH set means variable pitch, as documented. fontconfig
  // calls a face with zero-width combining marks proportional; the face's
  // own fixed-pitch flag says what its letters do.
  const bool fixed_pitch = file.fixed_pitch || (face_->ft && FT_IS_FIXED_WIDTH(face_->ft));
  const BYTE pitch = fixed_pitch ? 0 : TMPF_FIXED_PITCH;
  // A fixed-pitch face is always reported as FF_MODERN, whatever kind the match gave.
  const BYTE kind = fixed_pitch ? FF_MODERN : file.family_kind;
  tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | pitch | kind);
  // Without an OS/2 average, the advance of 'x' is used. That renders the glyph now, which relies
  // on face_, embolden_ and oblique_ already being set above; without a face the advance is 0.
  tm.tmAveCharWidth = design.average_width > 0 ? scale(design.average_width) : GlyphOf(L'x').advance;
  tm.tmMaxCharWidth = std::max(scale(design.max_width), static_cast<int>(tm.tmAveCharWidth));

  line_thickness_ = std::max(1, scale(design.line_thickness));
  // The underline position is negated into a positive offset below the baseline, and the strikeout
  // into a negative one above it; each lies at least 1 pixel from the baseline.
  underline_offset_ = std::max(1, scale(-design.underline_position));
  strikeout_offset_ = -std::max(1, scale(design.strikeout_position));
}

RealizedFont::~RealizedFont() = default;

const Glyph& RealizedFont::GlyphOf(wchar_t c) {
  // The first request inserts an empty glyph. Later requests return the cached entry, including
  // one left empty by a failed load or render, so failures are not retried.
  auto [it, added] = glyphs_.try_emplace(c);
  Glyph& glyph = it->second;
  FT_Face ft = face_->ft;
  // Control characters take no room and draw nothing.
  if (!added || !ft || static_cast<uint32_t>(c) < 0x20) return glyph;
  if (FT_Load_Char(ft, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  FT_GlyphSlot slot = ft->glyph;
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (oblique_) FT_GlyphSlot_Oblique(slot);
  // Advances are 26.6 fixed point: adding 32 before shifting by 6 rounds to the nearest pixel,
  // e.g. 453 becomes 485 >> 6 = 7. The advance is set before rendering, so a glyph that fails to
  // render still takes its space.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  // The bitmap's pitch can exceed its width, so rows are copied one by one to pack them to exactly
  // width bytes.
  for (int row = 0; row < glyph.rows; ++row)
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
  return glyph;
}

int RealizedFont::Width(std::wstring_view text) {
  int width = 0;
  // Uncached characters are rendered as a side effect of measuring.
  for (wchar_t c : text) width += GlyphOf(c).advance;
  return width;
}

RealizedFont& Realize(const LOGFONTW& font) {
  using Key = std::tuple<std::wstring, LONG, LONG, BYTE, BYTE, BYTE, BYTE>;
  static std::map<Key, std::unique_ptr<RealizedFont>> realized;
  const Key key{text::Lower(std::wstring_view(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE))),
                font.lfHeight, font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                font.lfPitchAndFamily};
  auto [it, added] = realized.try_emplace(key);
  // Built only on first insertion, and never removed, so the reference returned lasts for the
  // process.
  if (added) it->second = std::make_unique<RealizedFont>(font);
  return *it->second;
}

}  // namespace pocket::gdi
