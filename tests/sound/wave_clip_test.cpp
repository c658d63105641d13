/*
 * Tests the sound clip code. sound::ScaleSamples applies a packed two-channel volume to
 * interleaved samples. sound::DecodeWave turns a mono file into stereo at the rate asked for.
 */
#include "sound/wave_clip.h"

#include <fstream>

#include "sound/wave_file.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

TEST(WaveClip, ScalesEachChannelByItsVolume) {
  const int16_t in[] = {32767, -32768, 1000, 1000};
  struct Case {
    uint32_t volume;
    std::vector<int16_t> out;
  };
  // Even samples follow the low word and odd ones the high word, so 0xFFFF0000 silences only the
  // first of each pair. Full volume leaves samples unchanged; 0x8000 halves them, with 32767
  // giving 16383.
  const Case cases[] = {
      {0xFFFFFFFF, {32767, -32768, 1000, 1000}},
      {0x00000000, {0, 0, 0, 0}},
      {0xFFFF0000, {0, -32768, 0, 1000}},
      {0x80008000, {16383, -16384, 500, 500}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> out(std::size(in));
    sound::ScaleSamples(in, out.data(), c.volume);
    EXPECT_EQ(out, c.out) << std::hex << c.volume;
  }
}

class WaveClipFile : public testing::DeviceTest {};

TEST_F(WaveClipFile, DecodesMonoToStereoAtTheOutputRate) {
  // One second of 8000 Hz mono. Decoded at 16000, it should give about 16000 frames, each with
  // equal left and right samples.
  std::vector<int16_t> mono(8000, 0);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>(i % 2 ? 5000 : -5000);
  auto bytes = sound::EncodePcmWave(mono, 8000, 1);
  auto file = device() / "mono.wav";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  auto clip = sound::DecodeWave(file, 16000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->rate, 16000);
  EXPECT_NEAR(static_cast<double>(clip->frames()), 16000, 16);
  EXPECT_NEAR(clip->DurationMs(), 1000, 1);
  for (size_t frame = 0; frame < clip->frames(); ++frame)
    ASSERT_EQ(clip->samples[2 * frame], clip->samples[2 * frame + 1]) << frame;
}

}  // namespace
}  // namespace pocket
