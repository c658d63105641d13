/*
 * Classifies Win32 error codes as storage failures and shows a code's system message in an error
 * box.
 */
#include <altools/failure.h>

BOOL IsStoreFailure(DWORD error) {
  switch (error) {
    case ERROR_BADDB:
    case ERROR_CANTREAD:
    case ERROR_CANTWRITE:
    case ERROR_FILE_CORRUPT:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_DISK_FULL: return TRUE;
    default: return FALSE;
  }
}

void ShowFailure(HWND owner, LPCWSTR caption, DWORD error) {
  // The text starts empty, so a code with no system message shows an empty box.
  WCHAR text[256] = L"";
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0, text, ARRAYSIZE(text),
                 NULL);
  MessageBoxW(owner, text, caption, MB_OK | MB_ICONERROR);
}
