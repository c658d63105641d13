// The device's default reminder sound, \Windows\Alarm1.wav, synthesized here.
#pragma once
#include <cstdint>
#include <vector>

namespace pocket::sound {

// A two-tone beep of about half a second, as a PCM WAVE file.
std::vector<uint8_t> AlarmSoundWave();
// Writes it to \Windows\Alarm1.wav (a first-start step of the device).
bool InstallAlarmSound();

}  // namespace pocket::sound
