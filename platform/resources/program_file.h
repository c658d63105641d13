// The resources of a program or library file that is not running here: the
// .res image its build embedded, read from the file's own section, as the
// shell reads the icons of programs it only shows.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace pocket::resources {

// The bytes of the file's "pocket_resources" section; empty when the file
// is not a 64-bit ELF file or carries no resources.
std::vector<uint8_t> ReadFileResources(const std::filesystem::path& host);

}  // namespace pocket::resources
