// The ink reader on any bytes: as they are, and once more with their sum
// made right, so the fuzzer reaches past the check into the strokes.
#include <altools/ink.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

uint32_t Fnv1a(const uint8_t* bytes, size_t count) {
  uint32_t sum = 2166136261u;
  for (size_t i = 0; i < count; ++i) sum = (sum ^ bytes[i]) * 16777619u;
  return sum;
}

// Ink that reads writes back byte for byte: its stored form is the only one.
void Read(const uint8_t* bytes, size_t size) {
  std::vector<InkStroke> strokes;
  if (!InkDecode(bytes, static_cast<DWORD>(size), strokes)) return;
  const std::vector<BYTE> again = InkEncode(strokes);
  if (again.size() != size || !std::equal(again.begin(), again.end(), bytes)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Read(data, size);
  std::vector<uint8_t> summed(data, data + size);
  const uint32_t sum = Fnv1a(data, size);
  for (int shift = 0; shift < 32; shift += 8) summed.push_back(static_cast<uint8_t>(sum >> shift));
  Read(summed.data(), summed.size());
  return 0;
}
