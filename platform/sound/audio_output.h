// The process's audio output. Like the platform's PlaySound it plays one
// sound at a time: a new one, or a stop, cuts the one playing.
#pragma once
#include <cstdint>

#include "wave_clip.h"

namespace pocket::sound {

class AudioOutput {
 public:
  // The output, opened on first use; nullptr when sounds are only journalled:
  // headless runs (POCKET_HEADLESS), virtual time (a burst of plays would
  // overlap into noise), SDL's dummy driver, or no usable audio device.
  static AudioOutput* Get();

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  int rate() const { return rate_; }
  void Play(Clip clip);
  void Stop();
  // Returns once the sound playing now has been heard to its end.
  void WaitUntilDone();

 private:
  AudioOutput();
  static void Fill(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
  int rate_ = 0;
  Clip clip_;            // guarded by SDL's device lock
  size_t position_ = 0;  // next sample of clip_ to play
};

// The volume the sound playing in this process is heard at.
void SetPlayingVolume(uint32_t volume);
// Cuts the sound this process is playing, if any.
void StopPlaying();

}  // namespace pocket::sound
