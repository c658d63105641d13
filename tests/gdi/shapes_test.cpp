/*
 * Checks the drawing primitives by drawing through a ScreenDC, which clears the whole screen to
 * white first, and then reading screen pixels back with At. Each test draws and then hands
 * ExpectPixels a list of screen coordinates with the colours expected there, so any pixel not
 * listed goes unchecked. The cases cover the edge rules of rectangles, lines, ellipses and
 * polygons, clipping with a moved origin, the selection and deletion of objects, system colours,
 * memory bitmaps and ARGB images. Created pens, brushes and bitmaps are deselected before they are
 * deleted, because the deletion tests show that a selected object is refused.
 */
#include <gtest/gtest.h>

#include "gdi/screen_dc.h"

namespace pocket::testing {
namespace {

// One probe: a screen coordinate and the COLORREF that At must return there.
struct PixelCase {
  int x, y;
  COLORREF expected;
};

// Uses EXPECT rather than ASSERT, so every probe is checked even after a mismatch, and each
// failure names its coordinate.
void ExpectPixels(std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) EXPECT_EQ(At(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

TEST(Shapes, RectangleOutlinesWithPenFillsWithBrushAndLeavesOutRightAndBottom) {
  ScreenDC dc;
  HPEN pen = CreatePen(PS_SOLID, 0, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  // The right and bottom coordinates are excluded: (10, 10, 20, 15) covers columns 10..19 and rows
  // 10..14, so (20, 10) and (10, 15) must stay white.
  ASSERT_TRUE(Rectangle(dc, 10, 10, 20, 15));
  ExpectPixels({{10, 10, kRed}, {19, 10, kRed}, {10, 14, kRed}, {19, 14, kRed},  // corners
                {11, 11, kBlue}, {18, 13, kBlue},                                // interior
                {20, 10, kWhite}, {10, 15, kWhite}, {9, 9, kWhite}});            // outside
  // SelectObject returns what it replaces, so getting pen and brush back proves both were
  // selected, and restoring them lets the deletes below succeed.
  EXPECT_EQ(SelectObject(dc, old_pen), pen);
  EXPECT_EQ(SelectObject(dc, old_brush), brush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Shapes, OnePixelHighRectangleIsASingleLine) {
  ScreenDC dc;
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // A rectangle one row high has no interior: the outline alone fills row 0 from x 0 to 99, and
  // the white brush draws nothing.
  Rectangle(dc, 0, 0, 100, 1);
  for (int x = 0; x < 100; ++x) ASSERT_EQ(At(x, 0), kBlack) << x;
  ExpectPixels({{100, 0, kWhite}, {0, 1, kWhite}, {50, 1, kWhite}});
}

TEST(Shapes, NullPenFillsOnePixelLessAndNullBrushLeavesInterior) {
  ScreenDC dc;
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // With NULL_PEN the fill covers one pixel less on the right and bottom: (0, 0, 10, 10) paints
  // 0..8, so (9, 8) and (8, 9) stay white.
  Rectangle(dc, 0, 0, 10, 10);
  ExpectPixels({{0, 0, kBlack}, {8, 8, kBlack}, {9, 8, kWhite}, {8, 9, kWhite}});
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // With NULL_BRUSH only the outline is drawn: corners (20, 0) and (29, 9) are black and the
  // centre (25, 5) stays white.
  Rectangle(dc, 20, 0, 30, 10);
  ExpectPixels({{20, 0, kBlack}, {29, 9, kBlack}, {25, 5, kWhite}});
}

TEST(Shapes, LineLeavesOutItsEndPointAndMovesTheCurrentPosition) {
  ScreenDC dc;
  POINT previous{-1, -1};
  // No pen is selected, so the DC's default black pen draws. Each LineTo stops one pixel short of
  // its end point: (5, 5) to (15, 5) inks x 5..14, and the next segment inks (15, 5)..(15, 9).
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 15, 5);
  LineTo(dc, 15, 10);
  // MoveToEx reports the position LineTo left behind, which is the last end point (15, 10).
  MoveToEx(dc, 0, 0, &previous);
  EXPECT_EQ(previous.x, 15);
  EXPECT_EQ(previous.y, 10);
  ExpectPixels({{5, 5, kBlack}, {14, 5, kBlack}, {15, 5, kBlack}, {15, 9, kBlack}, {15, 10, kWhite},
                {4, 5, kWhite}});
}

TEST(Shapes, FarOffEndPointsDrawOnlyTheVisiblePart) {
  ScreenDC dc;
  MoveToEx(dc, 0, 10, nullptr);
  // The end points lie far off the screen, and the diagonal's ends are more than an int apart
  // (4,000,000,000). Only the on-screen part is drawn: the row reaches x 239, and the diagonal
  // passes (0, 0) and (100, 100) but not (101, 100).
  LineTo(dc, 2000000000, 10);
  MoveToEx(dc, -2000000000, -2000000000, nullptr);
  LineTo(dc, 2000000000, 2000000000);
  ExpectPixels({{0, 10, kBlack}, {239, 10, kBlack}, {0, 0, kBlack}, {100, 100, kBlack}, {101, 100, kWhite}});
}

TEST(Shapes, DrawingStaysInsideTheClipRectanglesAndFollowsTheOrigin) {
  // The origin maps logical (0, 0) to screen (20, 30). The clip is two 10x10 screen rectangles
  // with a gap at x 30..39, so the logical fill of 0..100 shows only inside those two squares.
  ScreenDC dc({20, 30}, {{20, 30, 30, 40}, {40, 30, 50, 40}});
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ExpectPixels({{20, 30, kBlack}, {29, 39, kBlack}, {40, 30, kBlack}, {49, 39, kBlack},  // inside
                {30, 30, kWhite}, {35, 35, kWhite}, {50, 30, kWhite}, {20, 40, kWhite}, {19, 30, kWhite}});
  EXPECT_EQ(SetPixel(dc, 15, 5, kRed), CLR_INVALID);  // screen (35, 35): between the rectangles
  EXPECT_EQ(GetPixel(dc, 15, 5), CLR_INVALID);
  // Logical (25, 5) is screen (45, 35), inside the second clip rectangle, so both the set and the
  // read succeed.
  EXPECT_EQ(SetPixel(dc, 25, 5, kRed), kRed);
  EXPECT_EQ(GetPixel(dc, 25, 5), kRed);
  EXPECT_EQ(At(45, 35), kRed);

  // Passing an empty clip list leaves nothing drawable: the white fill does not cover the red
  // pixel set before it.
  gdi::SetDCClip(dc, {});
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(At(45, 35), kRed);
}

TEST(Shapes, ObjectsSelectedOrStockAreNotDeleted) {
  ScreenDC dc;
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(dc, brush);
  // A new DC starts with the stock white brush selected.
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  // A selected brush cannot be deleted and keeps its type. Once deselected it is deleted, its type
  // reads 0, a second delete fails and selecting it returns null.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(dc, brush), nullptr);

  // Deleting a stock object reports success but leaves it in place: it still reads as a pen.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  LOGBRUSH described{};
  // GetObjectW on a system colour brush fills a LOGBRUSH whose colour is the current system
  // colour.
  EXPECT_EQ(GetObjectW(GetSysColorBrush(COLOR_HIGHLIGHT), sizeof described, &described),
            static_cast<int>(sizeof described));
  EXPECT_EQ(described.lbColor, GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Shapes, SystemColoursAcceptIndicesWithOrWithoutTheFlagAndAsClassBrushes) {
  ScreenDC dc;
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  // A raw index gives the same result as its named constant: 5 is COLOR_WINDOW and 15 is
  // COLOR_BTNFACE. C_SYS_COLOR_TYPES is one past the last index, so it has no brush.
  EXPECT_EQ(GetSysColor(5), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(15));
  EXPECT_EQ(GetSysColorBrush(C_SYS_COLOR_TYPES), nullptr);
  RECT r{0, 0, 4, 4};
  // A colour index plus one, cast to a brush, is the class-brush convention, and FillRect paints
  // with that system colour.
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(At(3, 3), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Shapes, MemoryBitmapBlitsToTheScreen) {
  ScreenDC dc;
  // The memory DC draws into its own 8x8 bitmap. BitBlt copies it to screen (100, 100), so memory
  // (2, 3) lands at (102, 103).
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT r{0, 0, 8, 8};
  FillRect(memory, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(memory, 2, 3, kRed);
  EXPECT_EQ(At(2, 3), kWhite);  // the screen is untouched until the blit
  BitBlt(dc, 100, 100, 8, 8, memory, 0, 0, SRCCOPY);
  ExpectPixels({{102, 103, kRed}, {100, 100, kWhite}});
  // Like a brush, a bitmap selected into a DC is refused deletion until the old bitmap is selected
  // back.
  EXPECT_FALSE(DeleteObject(bitmap));
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(memory));
}

TEST(Shapes, EllipseAndPolygonFillInsideTheirOutline) {
  ScreenDC dc;
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(dc, pen);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // The bounds (10, 10, 31, 21) cover columns 10..30 and rows 10..20 around the centre (20, 15).
  // The midpoints of the edges take the pen, and the box corners lie outside the curve.
  Ellipse(dc, 10, 10, 31, 21);
  ExpectPixels({{20, 15, kBlack}, {10, 15, kRed}, {30, 15, kRed}, {20, 10, kRed}, {20, 20, kRed},  // centre, edges
                {10, 10, kWhite}, {30, 20, kWhite}, {31, 15, kWhite}, {20, 21, kWhite}});       // corners, outside
  const POINT triangle[] = {{50, 10}, {70, 10}, {60, 20}};
  Polygon(dc, triangle, 3);
  // The vertices are on the red outline. The left side runs from (50, 10) to (60, 20) and is at x
  // 58 on row 18, so (52, 18) lies outside the triangle, as does (68, 18) by symmetry.
  ExpectPixels({{60, 12, kBlack}, {50, 10, kRed}, {60, 10, kRed}, {60, 20, kRed}, {52, 18, kWhite},
                {68, 18, kWhite}});
  // The stock pen goes back in first, because a pen still selected would not be deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, ArgbImagesBlendThroughTheClip) {
  ScreenDC dc({0, 0}, {{0, 0, 2, 1}});
  const uint32_t image[] = {0xFF0000FF, 0x00FF0000, 0xFFFF0000};  // opaque blue, transparent, opaque red
  // Only (0, 0) and (1, 0) are clipped in: the opaque blue pixel shows, the transparent one leaves
  // white, and the red one at x 2 is clipped out.
  gdi::DrawArgb(dc, 0, 0, image, 3, 1);
  ExpectPixels({{0, 0, kBlue}, {1, 0, kWhite}, {2, 0, kWhite}});
}

}  // namespace
}  // namespace pocket::testing
