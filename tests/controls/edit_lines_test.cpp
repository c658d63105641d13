/*
 * Unit tests of LayOutLines and LineOfIndex, with no windows involved. Each case gives a text, the
 * x position of every character boundary and a field width. The expected EditLines hold the first
 * and past-the-end index of a line's shown characters, and the index where the following line
 * starts, which skips a CR LF.
 */
#include "controls/edit_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pocket::controls {

// Printing the lines lets gtest show them in failures; it is defined in pocket::controls so that
// gtest finds it by argument lookup.
void PrintTo(const EditLine& line, std::ostream* out) {
  *out << "{" << line.start << ", " << line.end << ", " << line.next << "}";
}

namespace {

// Every character five pixels wide, so the widths are easy to follow.
std::vector<int> EvenXs(const std::wstring& text) {
  // There are size + 1 entries, so xs[i] is the left edge of character i and the last entry is the
  // text's right edge: "abcd" ends at 20.
  std::vector<int> xs(text.size() + 1);
  for (size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<int>(5 * i);
  return xs;
}

TEST(EditLinesTest, BreaksAtCrLfAndWrapsAfterSpaces) {
  struct Case {
    const char* what;
    std::wstring text;
    int width;  // 0: no wrapping
    std::vector<EditLine> lines;
  };
  const Case cases[] = {
      {"empty", L"", 0, {{0, 0, 0}}},
      {"one line", L"abc def", 0, {{0, 7, 7}}},
      {"hard breaks, the last line empty", L"ab\r\ncd\r\n", 0, {{0, 2, 4}, {4, 6, 8}, {8, 8, 8}}},
      {"a lone line feed is no break", L"ab\ncd", 0, {{0, 5, 5}}},
      {"exactly as wide as the field", L"abcd", 20, {{0, 4, 4}}},
      {"after the last space that fits", L"ab cd ef", 30, {{0, 6, 6}, {6, 8, 8}}},
      {"spaces hang past the edge", L"abcd   ef", 20, {{0, 7, 7}, {7, 9, 9}}},
      {"a word wider than the field", L"abcdefgh", 15, {{0, 3, 3}, {3, 6, 6}, {6, 8, 8}}},
      {"wrapped, then a hard break", L"ab cd\r\nef", 15, {{0, 3, 3}, {3, 5, 7}, {7, 9, 9}}},
      {"narrower than one character", L"abc", 2, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayOutLines(c.text, EvenXs(c.text), c.width), c.lines) << c.what;
}

TEST(EditLinesTest, AnIndexBelongsToTheLineItStarts) {
  const std::wstring text = L"ab cd ef\r\ngh";
  // The lines are {0, 6, 6}, {6, 8, 10} and {10, 12, 12}.
  const std::vector<EditLine> lines = LayOutLines(text, EvenXs(text), 30);  // "ab cd ", "ef", "gh"
  struct Case {
    size_t index;
    size_t line;
  };
  const Case cases[] = {{0, 0}, {5, 0}, {6, 1}, {8, 1}, {9, 1}, {10, 2}, {12, 2}};
  for (const Case& c : cases) EXPECT_EQ(LineOfIndex(lines, c.index), c.line) << "index " << c.index;
}

}  // namespace
}  // namespace pocket::controls
