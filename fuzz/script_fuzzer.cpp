// The script reader on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pocket::automation::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
