// What the programs rely on of the outside editor library: its file names,
// the names of its entry points (looked up by name) and the three calls the
// system makes.
#pragma once
#include <windows.h>

// Tried in this order; the first that loads provides the entry points.
#define EDITOR_LIBRARY_TOOLS L"ALTools.dll"
#define EDITOR_LIBRARY L"ALNewEditUI.dll"

#define EDITOR_DISPLAY_APPOINTMENT L"DisplayAppointmentWindowExtern"
#define EDITOR_CREATE_APPOINTMENT L"CreateAppointmentExtern"
#define EDITOR_DISPLAY_TASK L"DisplayTaskWindowExtern"
#define EDITOR_CREATE_TASK L"CreateTaskExtern"
#define EDITOR_DISPLAY_ALARM_NOTE L"DisplayAlarmNoteWindowExtern"
#define EDITOR_CREATE_ALARM_NOTE L"CreateAlarmNoteExtern"
#define EDITOR_DISPLAY_CONTACT L"DisplayContactWindowExtern"
#define EDITOR_CREATE_CONTACT L"CreateContactExtern"
#define EDITOR_LOAD_ALARM_NOTE L"LoadAlarmNote"
#define EDITOR_DELETE_ALARM_NOTE_FILE L"DeleteAlarmNoteFile"

// A note's ink: a byte count and bytes from LocalAlloc, freed with LocalFree
// by whoever holds the record.
struct ALARMNOTEINK {
  DWORD cbInk;
  LPBYTE pbInk;
};

// Non-zero: `ink` was filled from the note file; zero: nothing loaded.
typedef BOOL (*PFN_LoadAlarmNote)(LPCWSTR noteFile, ALARMNOTEINK* ink);
typedef void (*PFN_DeleteAlarmNoteFile)(LPCWSTR noteFile);
// Runs the new-note editor and returns when it has closed.
typedef int (*PFN_CreateAlarmNoteExtern)(int);
// The other entry points: given a record identifier, or 0 for a new item.
typedef int (*PFN_EditorEntry)(int);

// The alarm-note database (ALMANOR_ALARM_NOTE_DB) and its properties (number, type).
#define ALARM_NOTE_TIME 2      // FILETIME: when the alarm is due
#define ALARM_NOTE_FILE 3      // wide string: the note file
#define ALARM_NOTE_SNOOZE 4    // 32-bit unsigned: the last snooze registration
#define ALARM_NOTE_INK 5       // blob: the ink, kept as a fallback

// The monitor's start for a due note: ALARM_NOTE_PROGRAM with
// ALARM_NOTE_ARGUMENTS filled with the record identifier.
#define ALARM_NOTE_PROGRAM L"ALNotification.exe"
#define ALARM_NOTE_ARGUMENTS L"AlarmNote %i"
