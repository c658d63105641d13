/*
 * Turns one RT_ICON image into ARGB pixels, top row first, and scales images. Data opening with
 * the PNG signature goes to libpng's simplified reader. Anything else is read as a DIB, where the
 * AND mask decides transparency when no pixel has alpha. An empty image is the failure result.
 */
#include "resources/icon_image.h"

#include <png.h>

#include "resources/byte_reader.h"

namespace pocket::resources {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

IconImage DecodePng(std::span<const uint8_t> data) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return {};
  // BGRA bytes are 0xAARRGGBB words on this little-endian host.
  png.format = PNG_FORMAT_BGRA;
  IconImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

// Rows are padded to whole dwords: width 24 at 24 bits is 576 bits, 18 dwords, 72 bytes; width 10
// at 1 bit takes 4 bytes.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

// BITMAPINFOHEADER, its palette (depths up to 8), the colour rows and the
// 1-bit AND mask, both bottom-up with DWORD-padded rows.
IconImage DecodeDib(std::span<const uint8_t> data) {
  ByteReader in(data.data());
  DWORD header_size = in.Dword();
  int width = static_cast<int>(in.Dword());
  // The height covers the colour rows and the mask together: 64 gives 32 rows.
  int height = static_cast<int>(in.Dword()) / 2;
  in.Word();  // planes
  int bits = in.Word();
  DWORD compression = in.Dword();
  in.Skip(12);  // image size, resolution
  DWORD colors_used = in.Dword();
  if (header_size < 40 || compression != 0 || width <= 0 || height <= 0 || width > 256 || height > 256) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
  // Without a count of used colours the palette has 2^bits entries: at 4 bits, 16 entries and 64
  // bytes.
  size_t palette_size = bits <= 8 ? (colors_used ? colors_used : size_t{1} << bits) : 0;
  size_t palette_offset = header_size;
  size_t color_offset = palette_offset + palette_size * 4;
  size_t color_row = RowBytes(width, bits), mask_row = RowBytes(width, 1);
  size_t mask_offset = color_offset + color_row * height;
  // Data ending before the mask's last row leaves every pixel unmasked.
  bool has_mask = mask_offset + mask_row * height <= data.size();
  if (mask_offset > data.size()) return {};

  const uint8_t* bytes = data.data();
  auto color = [&](int x, int y) -> uint32_t {
    const uint8_t* row = bytes + color_offset + color_row * (height - 1 - y);
    if (bits >= 24) {
      const uint8_t* p = row + x * (bits / 8);
      // Pixels are stored blue, green, red (then alpha at 32 bits); 24-bit pixels get alpha 0.
      return (bits == 32 ? uint32_t{p[3]} << 24 : 0) | (p[2] << 16) | (p[1] << 8) | p[0];
    }
    size_t bit = static_cast<size_t>(x) * bits;
    // The leftmost pixel sits in the high bits: at 4 bits, x = 2 is the high nibble of byte 1 and
    // x = 3 its low nibble.
    size_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    if (index >= palette_size) return 0;
    const uint8_t* entry = bytes + palette_offset + index * 4;
    return (entry[2] << 16) | (entry[1] << 8) | entry[0];
  };
  auto masked = [&](int x, int y) {
    const uint8_t* row = bytes + mask_offset + mask_row * (height - 1 - y);
    // A set mask bit, the leftmost pixel in bit 7, makes the pixel transparent.
    return has_mask && (row[x / 8] >> (7 - x % 8)) & 1;
  };

  IconImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  bool alpha = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = color(x, y);
      // One nonzero alpha byte anywhere is enough to keep the colour data's own alpha.
      alpha = alpha || (pixel >> 24);
      image.pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
  // Without an alpha channel (or with an empty one) the mask decides.
  if (!alpha)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t& pixel = image.pixels[static_cast<size_t>(y) * width + x];
        pixel = masked(x, y) ? 0 : (pixel | 0xFF000000u);
      }
  return image;
}

}  // namespace

IconImage DecodeIconImage(std::span<const uint8_t> data) {
  if (data.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin()))
    return DecodePng(data);
  if (data.size() < 40) return {};
  return DecodeDib(data);
}

IconImage Resized(const IconImage& image, int width, int height) {
  // The same size gives back a copy.
  if (width == image.width && height == image.height) return image;
  IconImage resized{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      resized.pixels[static_cast<size_t>(y) * width + x] =
          image.pixels[static_cast<size_t>(y * image.height / height) * image.width + x * image.width / width];
  return resized;
}

}  // namespace pocket::resources
