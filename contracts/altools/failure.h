// Failures of the device's store as the programs meet them.
#pragma once
#include <windows.h>

// TRUE for what the platform answers when its store could not be read or
// written (damaged, read-only, full), as opposed to a key, value, database,
// record or registration that is missing or unfit: the failures a program
// must neither take for defaults nor pass over.
BOOL IsStoreFailure(DWORD error);

// Tells the user of `error` in a message box with the platform's text for
// it; a NULL caption gives the platform's own.
void ShowFailure(HWND owner, LPCWSTR caption, DWORD error);
