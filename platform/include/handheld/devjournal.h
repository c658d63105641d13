// The device's journal, open to every program: an entry written here sits
// beside the platform's own (`pocket journal` shows them all), so a program
// standing in for another one can show a test or a user what it was told.
#pragma once
#include <windows.h>

// Appends the entry `event` with `fields`, the text of a JSON object (NULL:
// none). FALSE with ERROR_INVALID_PARAMETER for an empty event or fields that
// are not an object.
extern "C" BOOL WINAPI DeviceJournalW(LPCWSTR event, LPCWSTR fields);
