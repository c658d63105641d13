// Icon images: the pixels of one RT_ICON resource, and icon objects behind
// HICON.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace pocket::resources {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Decodes an RT_ICON resource: a PNG, or a DIB (XOR image twice the icon's
// height in the header, then the AND mask). An empty image when unreadable.
IconImage DecodeIconImage(std::span<const uint8_t> data);

// Resampled to a new size (nearest pixel; icons are drawn at their own sizes
// almost always).
IconImage Resized(const IconImage& image, int width, int height);

// The image of an icon group (RT_GROUP_ICON data) that best fits cx x cy,
// resized to it (0: the image's own size); `imageData` gives the RT_ICON
// resource of an identifier. Empty when none can be decoded.
IconImage GroupImage(std::span<const uint8_t> group, const std::function<std::span<const uint8_t>(WORD)>& imageData,
                     int cx, int cy);
// A new icon object of its own (DestroyIcon frees it).
HICON CreateIconFromImage(IconImage image);

// The image of a live icon handle; null for any other handle.
const IconImage* IconFromHandle(HICON icon);

}  // namespace pocket::resources
