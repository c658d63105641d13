// Files named on a command line (a .reg file, a JSON import, a script): read
// whole but never without a bound, and only from what can be read that way.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace pocket::input {

// The largest .reg or JSON file an import reads, and the largest script.
constexpr size_t kImportLimitBytes = size_t{64} << 20;
constexpr size_t kScriptLimitBytes = size_t{1} << 20;

enum class Accept { kFilesAndPipes, kFilesOnly };

// The file's bytes, or nullopt with `why` set ("is a directory", "is a
// device, not a file", "larger than 1048576 bytes", the system's reason).
std::optional<std::string> ReadBounded(const std::string& path, size_t limit, Accept accept, std::string& why);

}  // namespace pocket::input
