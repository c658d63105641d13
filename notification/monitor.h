// Process-wide state of the notification monitor: one job per start (the
// task scan or one alarm note), then it exits.
#pragma once
#include <windows.h>

#define MONITOR_PROGRAM L"ALNotification.exe"
// Each command-line word, its terminator included; a longer word is cut.
#define WORD_CAPACITY 200

extern HINSTANCE Instance;
extern WCHAR FirstWord[WORD_CAPACITY];
extern WCHAR SecondWord[WORD_CAPACITY];

// The first two blank-separated words of the command line into FirstWord
// and SecondWord (empty when missing); further words are ignored.
void SplitCommandLine(LPCWSTR commandLine);

// The first store failure (IsStoreFailure) of the job, told when it ends:
// a reminder not registered or a note not kept is never passed over.
extern DWORD StoreFailure;
void NoteFailure(DWORD error);

// Registers or moves one reminder per task with a reminder set, committing
// the registrations and the handles stored for them this many tasks at a time.
#define TASKS_PER_COMMIT 100
void TaskReminderScan();

// Shows the note named by `second` when `first` is "AlarmNote"; the
// dialog's result (the closing command, 0 when the note did not open).
INT_PTR ShowAlarmNote(LPCWSTR first, LPCWSTR second);
// Moves `time` to the snooze choice `command` and registers the monitor's
// next start for the note then; the registration, NULL on failure or for a
// command that is no snooze choice (time unchanged).
HANDLE SnoozeAlarmNote(WORD command, SYSTEMTIME& time, int noteId);

// The reminder alarm of the note on screen: the light blinks, the sound
// plays in bursts (unless another alarm program runs) at the note volume.
extern LONG PlayCount;  // the silence command sets it to SILENCED_PLAY_COUNT
#define SILENCED_PLAY_COUNT 9999
void ResetReminderAlarm();
void StartReminderAlarm(HWND dialog);
void StopReminderAlarm(HWND dialog);

// Whether the other alarm program, "Tocsinor.exe", runs now.
BOOL IsOtherAlarmProgramRunning();
