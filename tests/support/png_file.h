// A PNG file read back as a screenshot test checks it: its size and pixels.
#pragma once
#include <windows.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace pocket::testing {

struct PngFile {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // row by row from the top

  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The file's pixels, none when it is missing or no PNG.
std::optional<PngFile> ReadPng(const std::filesystem::path& file);

}  // namespace pocket::testing
