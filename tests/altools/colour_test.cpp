/*
 * Checks HTMLToColorRef and ColorRefToHTML, which convert between "#RRGGBB" text and a COLORREF
 * that holds red in its low byte.
 */
#include <ALTools.h>
#include <gtest/gtest.h>

namespace {

TEST(ColourCodes, ParseRedFirstIntoTheLowByte) {
  struct Case {
    const wchar_t* text;
    bool valid;
    COLORREF colour;
  };
  // Only a '#' followed by exactly six hex digits, in either case, parses, so "#123456" becomes
  // 0x563412. Spaces, signs, prefixes and wrong lengths all fail.
  const Case cases[] = {
      {L"#FF0000", true, 0x0000FF},
      {L"#00ff00", true, 0x00FF00},
      {L"#0000Ff", true, 0xFF0000},
      {L"#123456", true, 0x563412},
      {L"", false, 0},
      {L"#", false, 0},
      {L"123456", false, 0},
      {L"#12345", false, 0},
      {L"#1234567", false, 0},
      {L"#12345G", false, 0},
      {L" #123456", false, 0},
      {L"#123456 ", false, 0},
      {L"#-12345", false, 0},
      {L"#0x1234", false, 0},
  };
  for (const Case& c : cases) {
    // This marker shows that a failed parse leaves the output untouched.
    COLORREF colour = 0xABCDEF;
    EXPECT_EQ(HTMLToColorRef(c.text, colour), c.valid ? TRUE : FALSE) << c.text;
    EXPECT_EQ(colour, c.valid ? c.colour : 0xABCDEF) << c.text;
  }
  COLORREF untouched = 7;
  EXPECT_FALSE(HTMLToColorRef(nullptr, untouched));
  EXPECT_EQ(untouched, 7u);
}

TEST(ColourCodes, FormatWithinTheCallersSizeAndReadBack) {
  for (COLORREF colour : {0x000000u, 0xFFFFFFu, 0x0080FFu, 0x563412u}) {
    // Nine characters suffice, seven for the text and one for the terminator, so sizes 9 and 10
    // both succeed.
    for (DWORD size : {9u, 10u}) {
      WCHAR text[10];
      ASSERT_TRUE(ColorRefToHTML(colour, text, size));
      COLORREF back = 0xDEAD;
      ASSERT_TRUE(HTMLToColorRef(text, back)) << text;
      EXPECT_EQ(back, colour);
    }
  }
  WCHAR text[10];
  ColorRefToHTML(RGB(0x12, 0x34, 0x56), text, 10);
  EXPECT_STREQ(text, L"#123456");

  WCHAR small[5] = {L'x', L'x', L'x', L'x', L'#'};
  // A size that is too small fails but still writes what fits: three characters and a terminator
  // within the four given, leaving small[4] as it was.
  EXPECT_FALSE(ColorRefToHTML(RGB(0x12, 0x34, 0x56), small, 4));
  EXPECT_STREQ(small, L"#12");
  EXPECT_EQ(small[4], L'#');
}

}  // namespace
