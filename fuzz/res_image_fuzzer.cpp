// The .res reader on any bytes: walking the entries of an image.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/res_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> image(data, size);
  for (const pocket::resources::Entry& entry : pocket::resources::Walk(image)) {
    // Every entry's data lies inside the image.
    if (!entry.data.empty() && (entry.data.data() < image.data() ||
                                entry.data.data() + entry.data.size() > image.data() + image.size()))
      __builtin_trap();
  }
  return 0;
}
