// How an edit field lays its text out in lines: a hard break at every CR LF
// and, when the field wraps, a soft break after the last space that fits
// (inside a word only when the word alone is wider than the field).
#pragma once
#include <string_view>
#include <vector>

namespace pocket::controls {

struct EditLine {
  size_t start = 0;  // the line's first character
  size_t end = 0;    // past its last shown character (a CR LF is not shown)
  size_t next = 0;   // where the following line starts
  bool operator==(const EditLine&) const = default;
};

// `xs[i]` is the x where character i of `text` starts when the whole text is
// drawn on one line (xs.size() == text.size() + 1). `wrap_width` <= 0 breaks
// at CR LF only. There is always at least one line.
std::vector<EditLine> LayOutLines(std::wstring_view text, const std::vector<int>& xs, int wrap_width);

// The line holding character `index`: the last line starting at or before
// it, so a soft break's index belongs to the line it starts.
size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index);

}  // namespace pocket::controls
