/*
 * Opens one SDL audio device lazily, in a function-local static, and feeds it from SDL's callback
 * thread. Play swaps in a clip and rewinds under the device lock. Fill copies the next samples
 * scaled by the shared volume and pads the rest with silence. WaitUntilDone polls the position
 * until the clip is used up. When no device opens, Get returns nullptr and callers skip playback.
 */
#include "audio_output.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "../kernel/clock.h"
#include "../kernel/journal.h"
#include "wave_volume.h"

namespace pocket::sound {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Atomic because Fill reads it on SDL's audio thread while SetPlayingVolume stores it from other
// threads.
std::atomic<uint32_t> g_volume{kFullVolume};
bool g_opened = false;  // Get() was called: StopPlaying must not open audio just to stop

bool EnvFlag(const char* name) {
  const char* value = std::getenv(name);
  // A variable counts as set when it is present, non-empty and not "0", for example "1" or "yes".
  return value && *value && std::string_view(value) != "0";
}

bool AudioWanted() {
  if (EnvFlag("POCKET_HEADLESS") || clock::IsVirtual()) return false;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return !(driver && std::string_view(driver) == "dummy");
}

// SDL falls back to ALSA when no sound server runs; without a sound card ALSA
// can only fail, noisily on stderr, so do not ask it.
bool DriverCanPlay() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver) return false;
  std::string_view name(driver);
  if (name == "dummy" || name == "disk") return false;
  return name != "alsa" || std::filesystem::exists("/dev/snd");
}

}  // namespace

AudioOutput* AudioOutput::Get() {
  g_opened = true;
  // Constructed only on the first call. Later calls reuse the outcome, so a failed open is never
  // retried.
  static AudioOutput output;
  return output.device_ ? &output : nullptr;
}

AudioOutput::AudioOutput() {
  if (!AudioWanted()) return;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, journal::ProgramName().c_str());
  // Every failure after this point quits the audio subsystem again, which balances the init.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (!DriverCanPlay()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  // 16-bit stereo matches the Clip layout, which Fill copies straight into SDL's buffer.
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioOutput::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the frequency may differ from the request. rate_ keeps the obtained rate, and callers
  // decode clips at that rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = obtained.freq;
  // Unpausing starts SDL calling Fill.
  SDL_PauseAudioDevice(device_, 0);
}

// Runs at exit: closing joins SDL's audio thread, so it cannot outlive the
// process's teardown or keep it waiting.
AudioOutput::~AudioOutput() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Play(Clip clip) {
  SDL_LockAudioDevice(device_);
  // After the swap, clip holds the old sound, which is destroyed when Play returns, after the
  // unlock.
  std::swap(clip_, clip);
  position_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Stop() { Play(Clip{}); }

void AudioOutput::WaitUntilDone() {
  for (;;) {
    SDL_LockAudioDevice(device_);
    // An empty clip counts as done at once. Otherwise this polls every 10 ms.
    bool done = position_ >= clip_.samples.size();
    SDL_UnlockAudioDevice(device_);
    if (done) return;
    SDL_Delay(10);
  }
}

void AudioOutput::Fill(void* self, uint8_t* stream, int length) {
  auto* output = static_cast<AudioOutput*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  // length is in bytes. For example, 1024 stereo frames are 4096 bytes, or 2048 samples.
  size_t wanted = static_cast<size_t>(length) / sizeof(int16_t);
  size_t available = output->clip_.samples.size() - output->position_;
  size_t taken = wanted < available ? wanted : available;
  ScaleSamples({output->clip_.samples.data() + output->position_, taken}, out, g_volume.load());
  output->position_ += taken;
  // Samples the clip cannot supply are zeroed, so the device plays silence rather than stale
  // buffer contents.
  std::memset(out + taken, 0, (wanted - taken) * sizeof(int16_t));
}

void SetPlayingVolume(uint32_t volume) { g_volume.store(volume); }

void StopPlaying() {
  if (!g_opened) return;
  if (AudioOutput* output = AudioOutput::Get()) output->Stop();
}

}  // namespace pocket::sound
