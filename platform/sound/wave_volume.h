// The device's wave-output volume, kept in the store so that every process
// plays at the volume the last one set. Left channel in the low word, right
// in the high word, as waveOutGetVolume reports it.
#pragma once
#include <cstdint>
#include <optional>

namespace pocket::sound {

// A device whose volume was never set plays at full volume.
constexpr uint32_t kFullVolume = 0xFFFFFFFF;

constexpr uint16_t LeftChannel(uint32_t volume) { return static_cast<uint16_t>(volume & 0xFFFF); }
constexpr uint16_t RightChannel(uint32_t volume) { return static_cast<uint16_t>(volume >> 16); }
constexpr uint32_t BothChannels(uint16_t left, uint16_t right) { return left | (static_cast<uint32_t>(right) << 16); }

// nullopt when the store cannot be read.
std::optional<uint32_t> DeviceVolume();
// Stores the volume and journals volume.set; it applies at once to a sound
// this process is playing.
bool SetDeviceVolume(uint32_t volume);

}  // namespace pocket::sound
