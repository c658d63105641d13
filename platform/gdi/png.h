// Screenshots of the device screen.
#pragma once
#include <filesystem>

#include "gdi/surface.h"

namespace pocket::gdi {

// Writes the framebuffer as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const Framebuffer& framebuffer, const std::filesystem::path& path);

}  // namespace pocket::gdi
