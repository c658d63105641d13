// Writing sound files: 16-bit PCM in a RIFF WAVE container.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace pocket::sound {

// `samples` are interleaved when there is more than one channel.
std::vector<uint8_t> EncodePcmWave(std::span<const int16_t> samples, int rate, int channels);

}  // namespace pocket::sound
