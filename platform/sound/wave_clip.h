// A sound file decoded for the audio output: interleaved 16-bit stereo at the
// output's rate, whatever the file holds.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace pocket::sound {

struct Clip {
  std::vector<int16_t> samples;  // left, right, left, right...
  int rate = 0;

  size_t frames() const { return samples.size() / 2; }
  int64_t DurationMs() const { return rate ? static_cast<int64_t>(frames()) * 1000 / rate : 0; }
};

// nullopt when the file cannot be read or is not a sound the device plays.
std::optional<Clip> DecodeWave(const std::filesystem::path& file, int rate);

// Copies stereo samples to `out` at a wave-output volume (left channel in the
// low word, right in the high word; 0xFFFF is unchanged).
void ScaleSamples(std::span<const int16_t> in, int16_t* out, uint32_t volume);

}  // namespace pocket::sound
