/*
 * Plays the reminder's alert as the shown notification's ActionFlags ask, reading them through the
 * global Notification, which must be set before any call. StartAlert sets the light blinking,
 * journals vibration and plays the sound, and arms the window's repeat timer under PUN_REPEAT.
 * Each timer tick goes to RepeatSound until RepeatsLeft runs out. StopAlert kills the timer, stops
 * any sound and puts the light out.
 */
#include "alert.h"

#include <mmsystem.h>
#include <nled.h>

#include <string>

#include "kernel/journal.h"
#include "reminder.h"

namespace {

// The platform repeats a reminder's sound for 10 to 15 seconds.
constexpr UINT kRepeatEveryMs = 3000;
// After the first play the timer plays the sound four more times, at 3, 6, 9 and 12 seconds, then
// kills itself.
constexpr int kRepeats = 4;

int RepeatsLeft = 0;

DWORD Flags() { return Notification->pceun->ActionFlags; }

// A sound named without a folder is one of the device's, in \Windows; one
// without an extension is a wave file.
std::wstring SoundPath(const wchar_t* sound) {
  std::wstring path = sound;
  if (path.find(L'\\') == std::wstring::npos) path = L"\\Windows\\" + path;
  // The dot is looked for only after the last backslash, so "alarm1" becomes \Windows\alarm1.wav
  // while \Storage\my.tones\chime still gets .wav.
  if (path.find(L'.', path.rfind(L'\\')) == std::wstring::npos) path += L".wav";
  return path;
}

bool HasSound() {
  const wchar_t* sound = Notification->pceun->pwszSound;
  return (Flags() & PUN_SOUND) && sound && *sound;
}

void PlayOnce(DWORD how) {
  PlaySoundW(SoundPath(Notification->pceun->pwszSound).c_str(), nullptr, SND_FILENAME | SND_NODEFAULT | how);
}

void SetLight(INT mode) {
  NLED_SETTINGS_INFO light{};
  light.OffOnBlink = mode;
  NLedSetDevice(NLED_SETTINGS_INFO_ID, &light);
}

}  // namespace

void StartAlert(HWND window) {
  if (Flags() & PUN_LED) SetLight(NLED_BLINK);
  if (Flags() & PUN_VIBRATE) pocket::journal::Record("reminder.vibrate", {{"handle", NotificationHandle}});
  if (!HasSound()) return;
  // Without a window the process ends right after this call, so the sound plays synchronously to
  // its end.
  PlayOnce(window ? SND_ASYNC : SND_SYNC);
  if (window && (Flags() & PUN_REPEAT)) {
    RepeatsLeft = kRepeats;
    SetTimer(window, kRepeatTimer, kRepeatEveryMs, nullptr);
  }
}

void RepeatSound(HWND window) {
  PlayOnce(SND_ASYNC);
  if (--RepeatsLeft <= 0) KillTimer(window, kRepeatTimer);
}

void StopAlert(HWND window) {
  KillTimer(window, kRepeatTimer);
  if (HasSound()) PlaySoundW(nullptr, nullptr, 0);
  if (Flags() & PUN_LED) SetLight(NLED_OFF);
}
