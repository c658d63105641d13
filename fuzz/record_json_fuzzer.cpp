// The JSON import of `pocket db import` on any bytes: the document, then its
// records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto document = pocket::cli::ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (document) pocket::cli::RecordsFromJson(*document, error);
  return 0;
}
