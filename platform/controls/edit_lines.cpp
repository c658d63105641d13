#include "controls/edit_lines.h"

#include <algorithm>

namespace pocket::controls {
namespace {

// Where a paragraph's line that starts at `start` breaks: after the last
// space that fits, after spaces running past the edge (they hang beyond
// it), or at the edge itself for a word too wide for any line.
size_t SoftBreak(std::wstring_view text, const std::vector<int>& xs, size_t start, size_t end, int width) {
  size_t fits = start;
  while (fits < end && xs[fits + 1] - xs[start] <= width) ++fits;
  if (fits == end) return end;
  if (text[fits] == L' ') {
    while (fits < end && text[fits] == L' ') ++fits;
    return fits;
  }
  for (size_t space = fits; space > start; --space)
    if (text[space - 1] == L' ') return space;
  return std::max(fits, start + 1);
}

}  // namespace

std::vector<EditLine> LayOutLines(std::wstring_view text, const std::vector<int>& xs, int wrap_width) {
  std::vector<EditLine> lines;
  size_t paragraph = 0;
  for (;;) {
    const size_t hard = text.find(L"\r\n", paragraph);
    const size_t end = hard == std::wstring_view::npos ? text.size() : hard;
    size_t start = paragraph;
    while (wrap_width > 0 && xs[end] - xs[start] > wrap_width) {
      const size_t next = SoftBreak(text, xs, start, end, wrap_width);
      if (next >= end) break;
      lines.push_back({start, next, next});
      start = next;
    }
    if (hard == std::wstring_view::npos) {
      lines.push_back({start, end, end});
      return lines;
    }
    lines.push_back({start, end, end + 2});
    paragraph = end + 2;
  }
}

size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index) {
  const auto after = std::upper_bound(lines.begin(), lines.end(), index,
                                      [](size_t at, const EditLine& line) { return at < line.start; });
  return after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin()) - 1;
}

}  // namespace pocket::controls
