/*
 * Decodes WAVE files with SDL into Clips, converting any source format to 16-bit stereo at the
 * requested rate. Also scales samples by a packed two-channel volume as Fill copies them out.
 */
#include "wave_clip.h"

#include <SDL.h>

#include <cstring>

#include "wave_volume.h"

namespace pocket::sound {
namespace {

// Frees SDL's buffer on every return path of DecodeWave.
struct WaveBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  ~WaveBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::optional<Clip> DecodeWave(const std::filesystem::path& file, int rate) {
  SDL_AudioSpec source{};
  WaveBuffer wave;
  if (!SDL_LoadWAV(file.c_str(), &source, &wave.data, &wave.length)) return std::nullopt;

  Clip clip;
  clip.rate = rate;
  // Empty sound data gives a clip with no samples but with the rate set.
  if (wave.length == 0) return clip;

  // The one-shot converter: SDL's streaming one holds back the resampler's
  // tail, which would cut the end of the sound.
  SDL_AudioCVT converter{};
  if (SDL_BuildAudioCVT(&converter, source.format, source.channels, source.freq, AUDIO_S16SYS, 2, rate) < 0)
    return std::nullopt;
  // Conversion works in place and can grow the data, so the buffer is len_mult times the source
  // length.
  std::vector<uint8_t> buffer(static_cast<size_t>(wave.length) * static_cast<size_t>(converter.len_mult));
  std::memcpy(buffer.data(), wave.data, wave.length);
  converter.buf = buffer.data();
  converter.len = static_cast<int>(wave.length);
  if (SDL_ConvertAudio(&converter) != 0) return std::nullopt;

  // len_cvt is the converted length in bytes.
  clip.samples.resize(static_cast<size_t>(converter.len_cvt) / sizeof(int16_t));
  std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(int16_t));
  return clip;
}

void ScaleSamples(std::span<const int16_t> in, int16_t* out, uint32_t volume) {
  const int32_t gains[2] = {LeftChannel(volume), RightChannel(volume)};
  // Even indices take the left gain and odd indices the right gain. For example, gain 0x7FFF turns
  // 1000 into 1000*32767/65535, which truncates to 499.
  for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<int16_t>(in[i] * gains[i % 2] / 0xFFFF);
}

}  // namespace pocket::sound
