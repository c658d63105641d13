// The device's notification light, kept in the store so that the screen's
// window (another process, perhaps) shows what the programs set.
#pragma once
#include <cstdint>
#include <optional>

namespace pocket::led {

constexpr unsigned kLightCount = 1;

enum class Mode : int { kOff = 0, kOn = 1, kBlinking = 2 };

// The light's settings as a program gave them; times in microseconds.
struct LightState {
  Mode mode = Mode::kOff;
  int64_t totalCycleUs = 0;
  int64_t onUs = 0;
  int64_t offUs = 0;
  int metaCycleOn = 0;
  int metaCycleOff = 0;
};

// What the light shows: the latest request of a live process, off when
// none asks for it; nullopt when the store cannot be read.
std::optional<LightState> ReadLight(unsigned light);
// Stores the calling process's request (off withdraws it, so the light stays
// on while another process's alarm asks for it) and journals light.set
// {light, mode}.
bool WriteLight(unsigned light, const LightState& state);

// Whether the light shows lit at device time `nowMs`. A blink without its own
// times blinks once a second, half on, half off.
bool IsLitAt(const LightState& state, int64_t nowMs);

const char* ModeName(Mode mode);

}  // namespace pocket::led
