#include "alarm_sound.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>

#include "../kernel/device.h"
#include "wave_file.h"

namespace pocket::sound {
namespace {

constexpr int kRate = 22050;
constexpr double kAmplitude = 0.6 * 32767;
constexpr double kRampMs = 8;  // fades each tone in and out, so it does not click

struct Tone {
  double hertz;  // 0 is a pause
  int ms;
};

// High, pause, low, pause: an alert that stands out from a click or a chime.
constexpr Tone kAlarm[] = {{1319, 180}, {0, 40}, {988, 240}, {0, 40}};

void AppendTone(std::vector<int16_t>& samples, const Tone& tone) {
  const int count = kRate * tone.ms / 1000;
  const double ramp = kRate * kRampMs / 1000;
  for (int i = 0; i < count; ++i) {
    double envelope = std::min({1.0, i / ramp, (count - 1 - i) / ramp});
    double value = tone.hertz ? kAmplitude * envelope * std::sin(2 * std::numbers::pi * tone.hertz * i / kRate) : 0;
    samples.push_back(static_cast<int16_t>(std::lround(value)));
  }
}

}  // namespace

std::vector<uint8_t> AlarmSoundWave() {
  std::vector<int16_t> samples;
  for (const Tone& tone : kAlarm) AppendTone(samples, tone);
  return EncodePcmWave(samples, kRate, 1);
}

bool InstallAlarmSound() {
  auto target = device::MapPath(L"\\Windows\\Alarm1.wav");
  if (!target) return false;
  // Written aside and renamed, so a process starting at the same moment
  // never sees half a file.
  std::filesystem::path partial = target->string() + "." + std::to_string(getpid()) + ".tmp";
  std::vector<uint8_t> wave = AlarmSoundWave();
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
  out.close();
  std::error_code ec;
  if (out) std::filesystem::rename(partial, *target, ec);
  if (!out || ec) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace pocket::sound
