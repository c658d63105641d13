/*
 * Keeps the device's wave volume as a row of a settings table in the store and answers the waveOut
 * volume calls from it. SetDeviceVolume writes and journals inside a transaction, then passes the
 * value to the audio output so the sound playing now changes volume. A missing row reads as full
 * volume.
 */
#include "wave_volume.h"

#include <mmsystem.h>

#include "../kernel/journal.h"
#include "../store/store.h"
#include "audio_output.h"

namespace pocket::sound {
namespace {

constexpr const char* kVolumeSetting = "wave.volume";

// Runs the table creation on every open. Returns nullptr when the store or its schema is
// unavailable.
store::Connection* OpenSettings() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "device_settings",
                                  "CREATE TABLE IF NOT EXISTS device_settings (name TEXT PRIMARY KEY, value)"))
    return nullptr;
  return db;
}

}  // namespace

std::optional<uint32_t> DeviceVolume() {
  store::Connection* db = OpenSettings();
  if (!db) return std::nullopt;
  auto query = db->Prepare("SELECT value FROM device_settings WHERE name = ?1");
  query.Bind(1, kVolumeSetting);
  if (query.Step()) return static_cast<uint32_t>(query.Int(0));
  // A failed query reads as no value, which is different from a missing row, which reads as full
  // volume.
  if (!query.ok()) return std::nullopt;
  return kFullVolume;
}

bool SetDeviceVolume(uint32_t volume) {
  store::Connection* db = OpenSettings();
  if (!db) return false;
  store::Transaction transaction(*db);
  auto write = db->Prepare("INSERT OR REPLACE INTO device_settings (name, value) VALUES (?1, ?2)");
  if (!transaction.ok() || !write.Bind(1, kVolumeSetting).Bind(2, static_cast<int64_t>(volume)).Run()) return false;
  // The journal entry is made before commit, and the live volume changes only after a successful
  // commit.
  journal::Record("volume.set", {{"left", LeftChannel(volume)}, {"right", RightChannel(volume)}});
  if (!transaction.Commit()) return false;
  SetPlayingVolume(volume);
  return true;
}

}  // namespace pocket::sound

namespace {

// The device has one wave-output device; programs name it by identifier 0.
bool IsDeviceZero(HWAVEOUT device) { return device == nullptr; }

}  // namespace

// Accepts only the null handle. The value is returned as stored, with the left channel in the low
// word and the right in the high word.
extern "C" MMRESULT waveOutGetVolume(HWAVEOUT hwo, LPDWORD pdwVolume) {
  if (!IsDeviceZero(hwo)) return MMSYSERR_INVALHANDLE;
  if (!pdwVolume) return MMSYSERR_INVALPARAM;
  std::optional<uint32_t> volume = pocket::sound::DeviceVolume();
  if (!volume) return MMSYSERR_ERROR;
  *pdwVolume = *volume;
  return MMSYSERR_NOERROR;
}

extern "C" MMRESULT waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume) {
  if (!IsDeviceZero(hwo)) return MMSYSERR_INVALHANDLE;
  // Any failure to store the volume is reported as MMSYSERR_ERROR.
  return pocket::sound::SetDeviceVolume(dwVolume) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}
