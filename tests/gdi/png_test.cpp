#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "gdi/png.h"
#include "gdi/screen_dc.h"

namespace pocket::testing {
namespace {

TEST(Png, ScreenshotReadsBackPixelForPixel) {
  ScreenDC dc;
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{10, 20, 30, 40};
  FillRect(dc, &r, red);
  DeleteObject(red);
  SetPixel(dc, 239, 319, RGB(1, 2, 3));
  const auto path = std::filesystem::temp_directory_path() / ("gdi_png_test_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(gdi::WritePng(gdi::Screen(), path));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 240u);
  EXPECT_EQ(image.height, 320u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  std::filesystem::remove(path);

  const auto& screen = gdi::Screen();
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * 240 + x) * 3];
      ASSERT_EQ(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), screen.Pixel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(At(239, 319), RGB(1, 2, 3));
}

TEST(Png, UnwritablePathFails) {
  EXPECT_FALSE(gdi::WritePng(gdi::Screen(), "/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace pocket::testing
