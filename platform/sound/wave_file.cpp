/*
 * Builds a complete WAVE file in memory. EncodePcmWave sizes the vector for the 44-byte header
 * plus the data up front. Writer then fills it in order: tags, little-endian fields, then each
 * sample. Writer only writes into space that already exists.
 */
#include "wave_file.h"

#include <cstring>

namespace pocket::sound {
namespace {

// RIFF is little-endian whatever the host.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  // Copies the four characters and leaves out the string's terminating null.
  void Tag(const char (&tag)[5]) {
    std::memcpy(out_.data() + at_, tag, 4);
    at_ += 4;
  }
  void Word(uint32_t value, int bytes) {
    // Writes the low byte first.
    for (int i = 0; i < bytes; ++i) out_[at_++] = static_cast<uint8_t>(value >> (8 * i));
  }

 private:
  std::vector<uint8_t>& out_;
  size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodePcmWave(std::span<const int16_t> samples, int rate, int channels) {
  constexpr uint32_t kHeaderBytes = 44;
  constexpr uint32_t kFormatChunkSize = 16;
  constexpr uint16_t kPcm = 1;
  constexpr uint16_t kBitsPerSample = 16;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const uint16_t blockAlign = static_cast<uint16_t>(channels * kBitsPerSample / 8);

  std::vector<uint8_t> out(kHeaderBytes + dataBytes);
  Writer writer(out);
  writer.Tag("RIFF");
  // The RIFF size counts everything after the first 8 bytes. For example, 100 samples give 200
  // data bytes and a size of 36 + 200 = 236.
  writer.Word(kHeaderBytes - 8 + dataBytes, 4);
  writer.Tag("WAVE");
  writer.Tag("fmt ");
  writer.Word(kFormatChunkSize, 4);
  writer.Word(kPcm, 2);
  writer.Word(static_cast<uint32_t>(channels), 2);
  writer.Word(static_cast<uint32_t>(rate), 4);
  // Byte rate. For example, mono at 22050 Hz gives a block of 2 and 44100 bytes per second.
  writer.Word(static_cast<uint32_t>(rate) * blockAlign, 4);
  writer.Word(blockAlign, 2);
  writer.Word(kBitsPerSample, 2);
  writer.Tag("data");
  writer.Word(dataBytes, 4);
  // The cast to uint16_t keeps a negative sample's two's-complement bits.
  for (int16_t sample : samples) writer.Word(static_cast<uint16_t>(sample), 2);
  return out;
}

}  // namespace pocket::sound
