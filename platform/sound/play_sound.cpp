// PlaySound for sound files. Every play is journalled (sound.play: file, left,
// right) at the device time it happens, with the volume it is heard at; a play
// that cannot happen adds "error": "missing", "unplayable" or "refused" (a path
// leaving the device). The device has no default sound, so such a play is
// silent with or without SND_NODEFAULT.
#include <mmsystem.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "../kernel/clock.h"
#include "../kernel/device.h"
#include "../kernel/journal.h"
#include "../kernel/text.h"
#include "audio_output.h"
#include "wave_clip.h"
#include "wave_volume.h"

namespace pocket::sound {
namespace {

// Decoding rate when nothing is heard: only the sound's length matters then.
constexpr int kSilentRate = 44100;

struct Loaded {
  std::optional<Clip> clip;
  const char* error = nullptr;
};

Loaded Load(std::wstring_view name, int rate) {
  std::optional<std::filesystem::path> file = device::MapPath(name);
  if (!file) return {std::nullopt, "refused"};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return {std::nullopt, "missing"};
  std::optional<Clip> clip = DecodeWave(*file, rate);
  if (!clip) return {std::nullopt, "unplayable"};
  return {std::move(clip), nullptr};
}

}  // namespace
}  // namespace pocket::sound

extern "C" BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  using namespace pocket;
  sound::StopPlaying();
  if (!pszSound || (fdwSound & SND_PURGE)) return TRUE;

  uint32_t volume = sound::DeviceVolume().value_or(sound::kFullVolume);
  sound::AudioOutput* output = sound::AudioOutput::Get();
  sound::Loaded loaded = sound::Load(pszSound, output ? output->rate() : sound::kSilentRate);

  nlohmann::json fields = {
      {"file", text::ToUtf8(pszSound)}, {"left", sound::LeftChannel(volume)}, {"right", sound::RightChannel(volume)}};
  if (loaded.error) fields["error"] = loaded.error;
  journal::Record("sound.play", fields);
  if (!loaded.clip) return FALSE;

  const bool wait = !(fdwSound & SND_ASYNC);
  if (output) {
    sound::SetPlayingVolume(volume);
    output->Play(std::move(*loaded.clip));
    if (wait) output->WaitUntilDone();
  } else if (wait) {
    // Nothing to hear, but a synchronous play still takes the sound's time.
    clock::Sleep(loaded.clip->DurationMs());
  }
  return TRUE;
}
