/*
 * Checks text measurement, font metrics, face fallback, font enumeration and text drawing through
 * a white ScreenDC. The helpers build fonts from only a face, height, weight and pitch-and-family,
 * measure strings, and find which screen columns hold non-white pixels. This way the drawing tests
 * judge where ink lands rather than the exact glyph shapes. Enumeration results are gathered into
 * an Enumerated by the Collect callback, which can end the enumeration after a given count. Each
 * test selects the previous font back before deleting the ones it made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "gdi/screen_dc.h"

namespace pocket::testing {
namespace {

// Width 0 leaves the width to the font mapper. A negative height asks for a character height and a
// positive one for a cell height, which HeightsFollowTheLogicalFont checks. Italic, underline and
// strikeout are off.
HFONT MakeFont(const wchar_t* face, int height, int weight = FW_NORMAL, BYTE pitch_and_family = 0) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, pitch_and_family, face);
}

SIZE Extent(HDC dc, const std::wstring& text) {
  SIZE size{};
  // EXPECT rather than ASSERT: a failed call is recorded and the zeroed size is still returned.
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
  return size;
}

// The columns of a screen area holding pixels other than white.
std::pair<int, int> InkedColumns(const RECT& area) {
  // Scans column by column, so first ends up as the leftmost inked column and last as the
  // rightmost. Both stay -1 if nothing is inked; for example, ink only at x 12 and x 30 gives {12,
  // 30}.
  int first = -1, last = -1;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (At(x, y) != kWhite) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

// The leftmost column is -1 exactly when the area holds no ink.
bool AnyInk(const RECT& area) { return InkedColumns(area).first >= 0; }

TEST(Text, ExtentGrowsWithLengthAndWeight) {
  ScreenDC dc;
  HFONT regular = MakeFont(L"Tahoma", -12), bold = MakeFont(L"Tahoma", -12, FW_BOLD);
  HGDIOBJ old = SelectObject(dc, regular);
  const SIZE short_text = Extent(dc, L"Cal"), long_text = Extent(dc, L"Calendar");
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, bold);
  const SIZE bold_text = Extent(dc, L"Calendar");
  SelectObject(dc, old);

  // Widths grow from "Cal" to "Calendar" to bold "Calendar". The extent's height is the cell
  // height tmHeight, and an empty string measures 0 wide.
  EXPECT_GT(short_text.cx, 0);
  EXPECT_GT(long_text.cx, short_text.cx);
  EXPECT_GT(bold_text.cx, long_text.cx);
  EXPECT_EQ(long_text.cy, tm.tmHeight);
  EXPECT_EQ(Extent(dc, L"").cx, 0);
  DeleteObject(regular);
  DeleteObject(bold);
}

TEST(Text, HeightsFollowTheLogicalFont) {
  ScreenDC dc;
  struct Case {
    int height;
    int character_height, cell_height;  // 0: not checked
  } cases[] = {{-20, 20, 0}, {-11, 11, 0}, {24, 0, 24}};
  for (const Case& c : cases) {
    HFONT font = MakeFont(L"Tahoma", c.height);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    // A negative height fixes the character height exactly, which is the cell less its internal
    // leading: -20 gives 20. A positive height gives a cell within one pixel of it.
    if (c.character_height) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.character_height) << c.height;
    }
    if (c.cell_height) {
      EXPECT_NEAR(tm.tmHeight, c.cell_height, 1) << c.height;
    }
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  // The screen reports 96 pixels per logical inch, so -11 pixels is 8 points (8 * 96 / 72 = 10.67,
  // rounded to 11).
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
}

// Templates are laid out for the handheld's 8-point dialog font, whose
// dialog base units are 6 x 13: a 160-unit page is the screen's 240 pixels.
TEST(Text, TheDialogFontHasTheHandheldsBaseUnits) {
  ScreenDC dc;
  HFONT font = MakeFont(L"Tahoma", -11, FW_NORMAL, 0);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE letters{};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // This is the dialog base unit width: the 52-letter width divided by 26, halved with rounding.
  // For example, 300 pixels gives 300 / 26 = 11, then (11 + 1) / 2 = 6.
  EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
  EXPECT_EQ(metrics.tmHeight, 13);
  SelectObject(dc, old);
  DeleteObject(font);
}

// Both lists grow one entry per callback. A stop_after of -1 never equals a size, so the
// enumeration runs to its end.
struct Enumerated {
  std::vector<std::wstring> families, full_names;
  int stop_after = -1;
};

int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM context) {
  auto* seen = reinterpret_cast<Enumerated*>(context);
  seen->families.push_back(font->lfFaceName);
  // EnumFontFamiliesW hands the callback an ENUMLOGFONTW behind the LOGFONTW pointer, which is
  // where the full name comes from.
  seen->full_names.push_back(reinterpret_cast<const ENUMLOGFONTW*>(font)->elfFullName);
  EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_GT(metrics->tmHeight, 0);
  // The count is taken after the push, so stop_after 1 returns 0 on the first family and ends the
  // enumeration there.
  return static_cast<int>(seen->families.size()) == seen->stop_after ? 0 : 1;
}

// Which family stands in depends on what the host has installed; the rule
// does not: an installed family is used as named (in any case), any other
// name gets an installed family of the kind the font asks for.
TEST(Text, MissingFacesFallBackToAnInstalledFamilyOfTheSameKind) {
  ScreenDC dc;
  Enumerated installed;
  EnumFontFamiliesW(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&installed));
  ASSERT_FALSE(installed.families.empty());
  // A null name enumerates one entry per family, so this is any installed family.
  const std::wstring some_family = installed.families.back();
  // A device family draws with the host face behind it: that face is what naming it gives.
  auto face_for = [&](const std::wstring& name) {
    HFONT font = MakeFont(name.c_str(), -11, FW_NORMAL, 0);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(font);
    return std::wstring(face);
  };
  const std::wstring some_face = face_for(some_family);
  std::wstring shouted = some_family;
  // The upper-cased copy tests that a family name is matched regardless of case.
  for (wchar_t& c : shouted) c = static_cast<wchar_t>(std::towupper(c));

  constexpr BYTE kVariable = TMPF_FIXED_PITCH;  // set for variable pitch, as the platform has it
  struct Case {
    std::wstring face;
    BYTE pitch_and_family;
    BYTE kind;  // FF_SWISS, FF_ROMAN or FF_MODERN
    BYTE pitch;
    std::wstring family;  // empty: any installed family of that kind
  } cases[] = {
      {L"Tahoma", 0, FF_SWISS, kVariable, L""},
      {L"No Such Face", 0, FF_SWISS, kVariable, L""},
      {L"", 0, FF_SWISS, kVariable, L""},
      {L"No Such Face", FF_ROMAN, FF_ROMAN, kVariable, L""},
      {L"No Such Face", FIXED_PITCH | FF_MODERN, FF_MODERN, 0, L""},
      {L"No Such Face", FIXED_PITCH, FF_MODERN, 0, L""},
      {shouted, FF_ROMAN, 0, 0, some_face},
  };
  // Tahoma, an unknown name and an empty name all fall back to a variable-pitch swiss family.
  // FF_ROMAN asks for roman. FIXED_PITCH, with or without FF_MODERN, gets a fixed-pitch modern
  // family, whose pitch bit is clear.
  for (const Case& c : cases) {
    HFONT font = MakeFont(c.face.c_str(), -11, FW_NORMAL, c.pitch_and_family);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The face chosen must itself be enumerable as an installed family. The high nibble of
    // tmPitchAndFamily holds the family kind.
    if (c.family.empty()) {
      Enumerated named;
      EnumFontFamiliesW(dc, face, Collect, reinterpret_cast<LPARAM>(&named));
      EXPECT_FALSE(named.families.empty()) << face;
      EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.kind) << c.face << " -> " << face;
      EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, c.pitch) << c.face << " -> " << face;
    } else {
      // The shouted name must give the same face as the family's own spelling.
      EXPECT_EQ(face, c.family);
    }
    SelectObject(dc, old);
    // The font keeps the face it was asked for.
    LOGFONTW described{};
    // GetObjectW returns the LOGFONT as it was created, so the face name stays as requested even
    // when another face draws.
    EXPECT_EQ(GetObjectW(font, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lfFaceName, c.face);
    DeleteObject(font);
  }
}


TEST(Text, EnumeratesInstalledFamiliesUntilTheCallbackStops) {
  ScreenDC dc;
  Enumerated all;
  // EnumFontFamiliesW returns the callback's last return value: 1 after a full run, 0 when
  // stopped. The families come sorted and without duplicates.
  EXPECT_EQ(EnumFontFamiliesW(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 1);
  EXPECT_NE(std::find(all.families.begin(), all.families.end(), L"Tahoma"), all.families.end());
  EXPECT_NE(std::find(all.full_names.begin(), all.full_names.end(), L"Courier New"), all.full_names.end());
  EXPECT_TRUE(std::is_sorted(all.families.begin(), all.families.end()));
  EXPECT_EQ(std::set<std::wstring>(all.families.begin(), all.families.end()).size(), all.families.size());

  Enumerated first;
  first.stop_after = 1;
  EXPECT_EQ(EnumFontFamiliesW(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&first)), 0);
  EXPECT_EQ(first.families.size(), 1u);

  Enumerated faces;
  // Naming a family enumerates its styles. The full names include the bold style, and the plain
  // name comes first.
  EnumFontFamiliesW(dc, L"DejaVu Sans", Collect, reinterpret_cast<LPARAM>(&faces));
  EXPECT_NE(std::find(faces.full_names.begin(), faces.full_names.end(), L"DejaVu Sans Bold"),
            faces.full_names.end());
  EXPECT_EQ(faces.full_names.front(), L"DejaVu Sans");
}

TEST(Text, DrawTextMeasuresCentresWrapsAndUnderlinesPrefixes) {
  ScreenDC dc;
  TEXTMETRICW tm{};
  // No font is selected, so the DC's default font is measured and drawn throughout.
  GetTextMetricsW(dc, &tm);
  const SIZE word = Extent(dc, L"Calendar");

  RECT measured{10, 10, 10, 10};
  // DT_CALCRECT only measures. It returns the height and keeps the rectangle's top-left. The '&'
  // prefix is dropped, so "&Calendar" is as wide as "Calendar".
  EXPECT_EQ(DrawTextW(dc, L"&Calendar", -1, &measured, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
  EXPECT_EQ(measured.right - measured.left, word.cx);
  EXPECT_EQ(measured.bottom, 10 + tm.tmHeight);
  EXPECT_EQ(At(10, 10), kWhite);  // measuring draws nothing

  // The rectangle is one word wide plus 5 pixels, so the three words wrap onto three lines, and
  // the right edge shrinks to the widest line.
  RECT wrapped{0, 0, word.cx + 5, 0};
  EXPECT_EQ(DrawTextW(dc, L"Calendar Calendar Calendar", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(wrapped.right, word.cx);
  RECT lines{0, 0, 200, 0};
  // Both "\r\n" and a lone "\n" start a new line.
  EXPECT_EQ(DrawTextW(dc, L"one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);

  RECT box{20, 40, 220, 70};
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, L"Calendar", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const auto [first, last] = InkedColumns(box);
  // Centring puts the left edge at 20 + (200 - word.cx) / 2: a 50-pixel word starts near x 95 and
  // ends near x 145. The 2-pixel tolerance allows for glyph side bearings.
  const int expected_left = box.left + (200 - word.cx) / 2;
  EXPECT_NEAR(first, expected_left, 2);
  EXPECT_NEAR(last, expected_left + word.cx, 2);
  // The line's top is at 40 + (30 - tmHeight) / 2. For a 13-pixel cell that is 48, so no ink may
  // appear above row 48 or from row 61 down.
  const int top = 40 + (30 - tm.tmHeight) / 2;
  EXPECT_FALSE(AnyInk({box.left, box.top, box.right, top}));
  EXPECT_FALSE(AnyInk({box.left, top + tm.tmHeight, box.right, box.bottom}));

  // "&C" underlines the C: a full row of ink under it, none under "&&".
  RECT prefixed{0, 100, 200, 140};
  DrawTextW(dc, L"&C &&", -1, &prefixed, DT_SINGLELINE);
  const int c_width = Extent(dc, L"C").cx;
  bool underlined = false;
  // Looks for a row between the baseline (tmAscent) and the cell bottom that is inked across the
  // C, leaving out the C's first and last columns.
  for (int y = 100 + tm.tmAscent; y < 100 + tm.tmHeight; ++y) {
    bool row = true;
    for (int x = 1; x < c_width - 1; ++x) row = row && At(x, y) != kWhite;
    underlined = underlined || row;
  }
  EXPECT_TRUE(underlined);
  RECT stripped{0, 0, 0, 0};
  DrawTextW(dc, L"&C &&", -1, &stripped, DT_SINGLELINE | DT_CALCRECT);
  // "&&" is drawn as a literal "&", and "&C" as "C", so the measured width equals that of "C &".
  EXPECT_EQ(stripped.right, Extent(dc, L"C &").cx);
}

TEST(Text, ExtTextOutClipsAndFillsItsRectangle) {
  ScreenDC dc;
  // Bold strokes, so that some pixels are fully covered.
  HFONT font = MakeFont(L"DejaVu Sans", -11, FW_BOLD, 0);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SetBkColor(dc, kRed);
  SetBkMode(dc, TRANSPARENT);
  const RECT clip{10, 10, 30, 10 + tm.tmHeight};
  // ETO_OPAQUE fills the clip rectangle with the red background even in TRANSPARENT mode.
  // ETO_CLIPPED keeps the eight W's inside x 10..29, so nothing is inked from x 30 on.
  ExtTextOutW(dc, 10, 10, ETO_CLIPPED | ETO_OPAQUE, &clip, L"WWWWWWWW", 8, nullptr);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(29, 10), kRed);
  EXPECT_TRUE(AnyInk({30, 0, 240, 40}) == false);
  bool black = false;
  for (int x = clip.left; x < clip.right; ++x)
    for (int y = clip.top; y < clip.bottom; ++y) black = black || At(x, y) == kBlack;
  EXPECT_TRUE(black);  // full-coverage pixels take the text colour exactly

  // OPAQUE mode fills the character cells with the background colour.
  SetBkMode(dc, OPAQUE);
  // With no rectangle, OPAQUE mode fills the glyph's cell from (100, 100) in red, and the row just
  // below the cell stays white.
  ExtTextOutW(dc, 100, 100, 0, nullptr, L"i", 1, nullptr);
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(100, 100 + tm.tmHeight), kWhite);
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace
}  // namespace pocket::testing
