// Start-up of the notification monitor: the command line picks the job.
#include <windows.h>
#include <notify.h>

#include <cwchar>

#include <ALTools.h>

#include "monitor.h"

HINSTANCE Instance;
WCHAR FirstWord[WORD_CAPACITY];
WCHAR SecondWord[WORD_CAPACITY];
DWORD StoreFailure = ERROR_SUCCESS;

// The platform's first word after a synchronisation, whatever event name follows.
static const WCHAR kAfterSync[] = L"AppRunAfter";
static WCHAR kMonitorProgram[] = MONITOR_PROGRAM;

// Copies the word at `text` into `word`, cut to what the buffer holds; the
// text after the word.
static LPCWSTR TakeWord(LPCWSTR text, WCHAR (&word)[WORD_CAPACITY]) {
  while (*text == L' ') ++text;
  size_t length = 0;
  while (text[length] && text[length] != L' ') ++length;
  const size_t kept = length < WORD_CAPACITY - 1 ? length : WORD_CAPACITY - 1;
  wmemcpy(word, text, kept);
  word[kept] = L'\0';
  return text + length;
}

void NoteFailure(DWORD error) {
  if (!StoreFailure && IsStoreFailure(error)) StoreFailure = error;
}

void SplitCommandLine(LPCWSTR commandLine) {
  FirstWord[0] = SecondWord[0] = L'\0';
  if (!commandLine) return;
  TakeWord(TakeWord(commandLine, FirstWord), SecondWord);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  Instance = instance;
  StoreFailure = ERROR_SUCCESS;
  SplitCommandLine(commandLine);
  if (wcsncmp(FirstWord, kAfterSync, wcslen(kAfterSync)) == 0) TaskReminderScan();
  else if (FirstWord[0] && SecondWord[0]) ShowAlarmNote(FirstWord, SecondWord);
  if (!CeHandleAppNotifications(kMonitorProgram)) NoteFailure(GetLastError());
  if (!StoreFailure) return 0;
  ShowFailure(NULL, NULL, StoreFailure);
  return 1;
}
