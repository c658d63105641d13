// Fonts: a LOGFONTW resolved through fontconfig to an installed face and
// realized with FreeType at a pixel size, with its rendered glyphs cached.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pocket::gdi {

// An antialiased glyph: coverage rows (0..255), `width` bytes each, placed
// with its top-left at (pen + left, baseline - top).
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0;
  int advance = 0;  // whole pixels, so text extents add up exactly
  std::vector<uint8_t> coverage;
};

class RealizedFont {
 public:
  RealizedFont(const LOGFONTW& font);
  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  const Glyph& GlyphOf(wchar_t c);
  int Width(std::wstring_view text);
  const TEXTMETRICW& metrics() const { return metrics_; }
  // The installed family drawing this font (after any fallback).
  const std::wstring& family() const { return family_; }
  // Decoration lines, as offsets from the baseline (positive is below).
  int underline_offset() const { return underline_offset_; }
  int strikeout_offset() const { return strikeout_offset_; }
  int line_thickness() const { return line_thickness_; }

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  bool embolden_ = false, oblique_ = false;
  std::wstring family_;
  TEXTMETRICW metrics_{};
  int underline_offset_ = 1, strikeout_offset_ = 0, line_thickness_ = 1;
  std::unordered_map<wchar_t, Glyph> glyphs_;
};

// The realized font for a description; realized once and kept.
RealizedFont& Realize(const LOGFONTW& font);

// One installed family as the platform reports it: the family's name, and
// the full name and style of its most regular face.
struct FontFamily {
  std::wstring name, full_name, style;
  BYTE pitch_and_family;
};
std::vector<FontFamily> InstalledFamilies();
// The faces of one family (full name and style each), for enumerating a family.
std::vector<FontFamily> FacesOf(std::wstring_view family);

}  // namespace pocket::gdi
