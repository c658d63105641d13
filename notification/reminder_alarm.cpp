// The alarm of a note on screen: the light blinks and the user's reminder
// sound plays in bursts of five, five seconds apart, a minute between
// bursts, 26 plays at most, at the volume chosen for alarm notes.
#include <windows.h>
#include <nled.h>
#include <notify.h>

#include <cwchar>

#include <ALTools.h>
#include <Almanor.h>

#include "monitor.h"

LONG PlayCount;

namespace {

constexpr UINT_PTR kSoundTimer = 44;
constexpr LONG kLastPlay = 25;  // a count above this ends the alarm
constexpr LONG kBurst = 5;
constexpr UINT kBurstPauseMs = 60000;
constexpr DWORD kFullVolume = 0xFFFF;
constexpr DWORD kPlayFlags = SND_ASYNC | SND_NODEFAULT | SND_FILENAME;
// The sound's name, at most 100 characters, and the file it names.
constexpr size_t kSoundNameCapacity = 101;
constexpr size_t kSoundPathCapacity = kSoundNameCapacity + 13;  // "\Windows\" and ".wav"

const WCHAR kNoteVolumeKey[] = ALMANOR_PREFS_KEY L"\\AV";
const WCHAR kNoteVolume[] = L"AlarmNoteVolume";
const WCHAR kRemindersKey[] = L"ControlPanel\\Notifications\\Reminders";
const WCHAR kSoundsKey[] = L"ControlPanel\\Notifications\\Sounds";
const WCHAR kDefaultSound[] = L"Alarm1";
WCHAR kMonitorProgram[] = MONITOR_PROGRAM;

LONG Interval;
UINT_PTR TimerId;
DWORD SavedVolume;
DWORD NoteVolume;

void SetLight(INT mode) {
  NLED_SETTINGS_INFO light = {};
  light.LedNum = 0;
  light.OffOnBlink = mode;
  NLedSetDevice(NLED_SETTINGS_INFO_ID, &light);
}

// The last play, or a silenced note's late tick: the platform may forget
// the monitor's notifications, and the light goes off.
void EndAlarm() {
  CeHandleAppNotifications(kMonitorProgram);
  SetLight(NLED_OFF);
}

void SoundFile(WCHAR (&file)[kSoundPathCapacity]) {
  WCHAR name[kSoundNameCapacity] = L"";
  CRegistry sounds(1);
  sounds.OpenKey(HKEY_CURRENT_USER, CeIsMerlin() ? kRemindersKey : kSoundsKey);
  if (sounds.QueryValue(L"Wave", name) != ERROR_SUCCESS || !name[0]) wcscpy(name, kDefaultSound);
  swprintf(file, kSoundPathCapacity, L"\\Windows\\%ls.wav", name);
}

void CALLBACK SoundTimerProc(HWND dialog, UINT, UINT_PTR, DWORD) {
  KillTimer(dialog, TimerId);
  if (PlayCount > kLastPlay) {
    EndAlarm();
    return;
  }
  WCHAR file[kSoundPathCapacity];
  SoundFile(file);
  // A device turned down to nothing stays silent.
  if (SavedVolume != 0) {
    const DWORD channel = NoteVolume & 0xFFFF;
    waveOutSetVolume(0, channel | channel << 16);
  }
  PlaySoundW(file, NULL, kPlayFlags);
  ++PlayCount;
  if (PlayCount > kLastPlay) {
    EndAlarm();
    return;
  }
  const UINT delay = PlayCount % kBurst == 0 ? kBurstPauseMs : static_cast<UINT>(Interval) * 1000;
  TimerId = SetTimer(dialog, TimerId, delay, SoundTimerProc);
}

}  // namespace

void ResetReminderAlarm() {
  PlayCount = 0;
  Interval = 5;
  TimerId = kSoundTimer;
}

void StartReminderAlarm(HWND dialog) {
  waveOutGetVolume(0, &SavedVolume);
  {
    CRegistry settings(1);
    settings.OpenKey(HKEY_CURRENT_USER, kNoteVolumeKey);
    if (settings.QueryValue(kNoteVolume, NoteVolume) != ERROR_SUCCESS) NoteVolume = kFullVolume;
  }
  SetLight(NLED_BLINK);
  if (IsOtherAlarmProgramRunning()) return;
  Interval = 5;
  TimerId = SetTimer(dialog, TimerId, static_cast<UINT>(Interval) * 1000, SoundTimerProc);
}

void StopReminderAlarm(HWND dialog) {
  KillTimer(dialog, TimerId);
  SetLight(NLED_OFF);
  waveOutSetVolume(0, SavedVolume);
}
