/*
 * Reads a PNG with libpng's simplified API and repacks its bytes as one COLORREF per three-byte
 * RGB triple, row by row from the top.
 */
#include "support/png_file.h"

#include <png.h>

namespace pocket::testing {

std::optional<PngFile> ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Set after begin_read, so finish_read converts whatever the file stores to three bytes per
  // pixel, the size PNG_IMAGE_SIZE then gives.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  PngFile png{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  png.pixels.reserve(rgb.size() / 3);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) png.pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return png;
}

}  // namespace pocket::testing
