// Binding the outside editor library by name, shared by the notification
// monitor and the new-alarm-note tool; and a note's start, registered alike by
// the editor library for a new note and by the monitor for a snoozed one.
#pragma once
#include <windows.h>

#include <ALNewEditUI.h>

// Loads EDITOR_LIBRARY_TOOLS, and only if that fails EDITOR_LIBRARY; NULL
// when neither loads. A library without CreateAppointmentExtern is reported
// to the user in a message box, then used all the same. *entry is the entry
// point named, NULL when the library lacks it (the caller skips its call).
// The caller frees the library once its call returned.
HMODULE BindEditorLibrary(LPCWSTR entryPoint, FARPROC* entry);

// The entry point as its own type.
template <typename Entry>
HMODULE BindEditorLibrary(LPCWSTR entryPoint, Entry* entry) {
  FARPROC found = NULL;
  HMODULE library = BindEditorLibrary(entryPoint, &found);
  *entry = reinterpret_cast<Entry>(found);
  return library;
}

// Registers the monitor's start for note `noteId` at `time`; the
// notification's handle, NULL when it could not be registered.
HANDLE RegisterAlarmNoteStart(int noteId, const SYSTEMTIME& time);
