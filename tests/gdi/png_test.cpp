/*
 * Checks that gdi::WritePng saves the 240 by 320 screen as a PNG that reads back pixel for pixel,
 * and that it fails for a path in a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gdi/png.h"
#include "gdi/screen_dc.h"
#include "support/png_file.h"

namespace pocket::testing {
namespace {

TEST(Png, ScreenshotReadsBackPixelForPixel) {
  ScreenDC dc;
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{10, 20, 30, 40};
  FillRect(dc, &r, red);
  DeleteObject(red);
  // This is the last pixel, so the final row and column are checked too.
  SetPixel(dc, 239, 319, RGB(1, 2, 3));
  // The process id in the name keeps parallel runs from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("gdi_png_test_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(gdi::WritePng(gdi::Screen(), path));

  const std::optional<PngFile> png = ReadPng(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 240);
  ASSERT_EQ(png->height, 320);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) ASSERT_EQ(png->At(x, y), At(x, y)) << x << "," << y;
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(At(239, 319), RGB(1, 2, 3));
}

TEST(Png, UnwritablePathFails) {
  EXPECT_FALSE(gdi::WritePng(gdi::Screen(), "/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace pocket::testing
