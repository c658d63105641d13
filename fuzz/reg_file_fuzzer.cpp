// The .reg reader on any bytes: decoding (UTF-16 or UTF-8) and parsing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "registry/reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pocket::registry::RegFileError error;
  const auto text = pocket::registry::DecodeRegFile(std::vector<uint8_t>(data, data + size), error);
  std::vector<pocket::registry::RegEntry> entries;
  if (text && pocket::registry::ParseRegFile(*text, entries, error)) {
    // What was read writes out again.
    for (const pocket::registry::RegEntry& entry : entries)
      if (entry.kind == pocket::registry::RegEntry::Kind::kSetValue) pocket::registry::FormatRegValue(entry.value);
  }
  return 0;
}
