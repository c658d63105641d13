/*
 * Saves the framebuffer as a PNG through libpng's simplified write API. Each 0x00RRGGBB pixel is
 * unpacked into three bytes: red, green, blue.
 */
#include "gdi/png.h"

#include <png.h>

#include <vector>

namespace pocket::gdi {

bool WritePng(const Framebuffer& framebuffer, const std::filesystem::path& path) {
  const int width = framebuffer.width(), height = framebuffer.height();
  // Holds three bytes per pixel; the 240x320 screen needs 230400 bytes.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const uint32_t* pixel = framebuffer.pixels();
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[3 * i] = static_cast<uint8_t>(pixel[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixel[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixel[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride is width * 3 bytes, with no colour map; libpng returns nonzero on success.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
  // Releases libpng's internal state whether or not the write succeeded.
  png_image_free(&image);
  return written;
}

}  // namespace pocket::gdi
