// DrawTextW: text laid out in a rectangle, in lines, with '&' prefixes.
#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/text_run.h"

using namespace pocket::gdi;

namespace {

struct Line {
  std::wstring text;
  int underline = -1;  // index of the character a single '&' marked
};

// "&x" underlines x, "&&" is a literal '&'.
Line StripPrefixes(std::wstring_view text, bool prefixes) {
  // "&File" gives "File" with underline 0, and "A&&B" gives "A&B" with none. A trailing '&' stays
  // literal, and when several letters are marked the last one wins.
  Line line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (prefixes && text[i] == L'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != L'&') line.underline = static_cast<int>(line.text.size());
    }
    line.text += text[i];
  }
  return line;
}

// Lines end at CR LF, LF or CR, except in single-line mode.
std::vector<std::wstring_view> Paragraphs(std::wstring_view text, bool single_line) {
  // In single-line mode CR and LF characters stay in the text.
  if (single_line) return {text};
  std::vector<std::wstring_view> paragraphs;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r' && text[i] != L'\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    // CR LF counts as one break: "a\r\nb" gives "a","b" while "a\n\nb" gives "a","","b". A break
    // at the end adds an empty last paragraph.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

Line Slice(const Line& line, size_t begin, size_t end) {
  // The underline carries over only when its character falls in the slice, counted from the
  // slice's start.
  Line part{line.text.substr(begin, end - begin)};
  if (line.underline >= static_cast<int>(begin) && line.underline < static_cast<int>(end))
    part.underline = line.underline - static_cast<int>(begin);
  return part;
}

// Breaks between words so lines fit `width`; a word wider than the
// rectangle keeps a line of its own and overflows it.
void Wrap(RealizedFont& font, const Line& paragraph, int width, std::vector<Line>& lines) {
  const std::wstring_view text = paragraph.text;
  size_t line_begin = 0, line_end = 0, position = 0;
  while (position < text.size()) {
    // Runs of spaces separate words; the spaces before the first word of a wrapped line are
    // dropped because line_begin jumps to word_begin.
    const size_t word_begin = std::min(text.find_first_not_of(L' ', position), text.size());
    const size_t word_end = std::min(text.find(L' ', word_begin), text.size());
    // The candidate line runs through this word; it breaks only when the line already holds a
    // word, so a single long word stays and overflows.
    if (line_end > line_begin && font.Width(text.substr(line_begin, word_end - line_begin)) > width) {
      lines.push_back(Slice(paragraph, line_begin, line_end));
      line_begin = word_begin;
    }
    line_end = word_end;
    position = word_end;
  }
  // Always adds a line, even for an empty paragraph, so blank lines keep their height.
  lines.push_back(Slice(paragraph, line_begin, line_end));
}

void Ellipsize(RealizedFont& font, Line& line, int width) {
  if (font.Width(line.text) <= width) return;
  const std::wstring_view dots = L"...";
  const int dots_width = font.Width(dots);
  while (!line.text.empty() && font.Width(line.text) + dots_width > width) line.text.pop_back();
  // The underline goes when its character was cut.
  if (line.underline >= static_cast<int>(line.text.size())) line.underline = -1;
  line.text += dots;
}

}  // namespace

// Returns the height of the text; with DT_VCENTER or DT_BOTTOM, the offset
// from the rectangle's top to the bottom of the text.
extern "C" int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
  if (!text || !rect) return 0;
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  // A negative count means the text ends at its terminating NUL.
  const std::wstring_view all(text, count < 0 ? std::wcslen(text) : static_cast<size_t>(count));
  RealizedFont& font = Realize(SelectedFont(*dc));
  const TEXTMETRICW& tm = font.metrics();
  const int width = rect->right - rect->left;
  const bool single_line = format & DT_SINGLELINE;

  std::vector<Line> lines;
  for (std::wstring_view paragraph : Paragraphs(all, single_line)) {
    Line line = StripPrefixes(paragraph, !(format & DT_NOPREFIX));
    if ((format & DT_WORDBREAK) && !single_line)
      Wrap(font, line, width, lines);
    else
      lines.push_back(std::move(line));
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& line : lines) Ellipsize(font, line, width);
  // Every line takes the font's full height, so n lines need n * tmHeight.
  const int total = tm.tmHeight * static_cast<int>(lines.size());

  // Measuring only: the rectangle grows or shrinks to the widest line and the total height, and
  // nothing is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, font.Width(line.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  // Vertical placement applies to single lines only: a 26-pixel rectangle and a 16-pixel font give
  // y = top + 5.
  if (single_line && (format & DT_VCENTER))
    y += (rect->bottom - rect->top - tm.tmHeight) / 2;
  else if (single_line && (format & DT_BOTTOM))
    y = rect->bottom - tm.tmHeight;
  Canvas canvas = CanvasOf(*dc);
  // Unless DT_NOCLIP, nothing is drawn outside the rectangle.
  if (!(format & DT_NOCLIP)) canvas = canvas.ClippedTo(*rect);
  const uint32_t ink = ToPixel(dc->text_color);
  for (const Line& line : lines) {
    const int line_width = font.Width(line.text);
    int x = rect->left;
    // A 60-pixel line in a 100-pixel rectangle starts at left + 20; a line wider than the
    // rectangle starts left of it.
    if (format & DT_CENTER)
      x += (width - line_width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - line_width;
    // An opaque background covers only each line's own box, not the whole rectangle.
    if (dc->bk_mode == OPAQUE) canvas.Fill({x, y, x + line_width, y + tm.tmHeight}, ToPixel(dc->bk_color));
    DrawRun(canvas, font, x, y, line.text, ink);
    if (line.underline >= 0) {
      // The underline starts after the characters before the marked one, sits under the baseline
      // and is as wide as that glyph's advance.
      const int left = x + font.Width(std::wstring_view(line.text).substr(0, line.underline));
      const int top = y + tm.tmAscent + font.underline_offset();
      canvas.Fill({left, top, left + font.GlyphOf(line.text[line.underline]).advance, top + font.line_thickness()},
                  ink);
    }
    y += tm.tmHeight;
  }
  // For the centred example above this is 5 + 16 = 21, the offset to the bottom of the text.
  return single_line && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect->top : total;
}
