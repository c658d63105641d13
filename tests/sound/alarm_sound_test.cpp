/*
 * Checks the alarm sound a fresh device gets. Its bytes must form the plain 44-byte PCM header,
 * with the data chunk right after a 16-byte format chunk. sound::DecodeWave must make of it a clip
 * of 300 to 1000 ms that is not silent.
 */
#include <cstring>
#include <fstream>
#include <iterator>

#include "kernel/device.h"
#include "sound/wave_clip.h"
#include "store/store.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

class AlarmSound : public testing::DeviceTest {};

// Reads `size` bytes from `at` as one little-endian number, last byte first, so bytes {0x10, 0x00}
// at 20 give 16. The cast to uint8_t keeps a byte above 0x7F from sign-extending into the result.
uint32_t LittleEndian(const std::vector<char>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST_F(AlarmSound, AFreshDeviceHasAShortPcmAlarm) {
  ASSERT_TRUE(store::Open());
  auto file = device::MapPath(L"\\Windows\\Alarm1.wav");
  ASSERT_TRUE(file && std::filesystem::is_regular_file(*file));

  std::ifstream in(*file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  // The RIFF size counts every byte but the first 8, and the data size below counts every byte but
  // the 44 of the header.
  EXPECT_EQ(LittleEndian(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u);   // PCM
  EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);  // bits per sample
  EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
  EXPECT_EQ(LittleEndian(bytes, 40, 4), bytes.size() - 44);

  auto clip = sound::DecodeWave(*file, 44100);
  ASSERT_TRUE(clip);
  EXPECT_GE(clip->DurationMs(), 300);
  EXPECT_LE(clip->DurationMs(), 1000);
  EXPECT_TRUE(std::any_of(clip->samples.begin(), clip->samples.end(), [](int16_t s) { return s > 8000; }));
}

}  // namespace
}  // namespace pocket
