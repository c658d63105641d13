#include <notify.h>

#include <cwchar>

#include <editor_binding.h>

namespace {
WCHAR kAlarmNoteProgram[] = ALARM_NOTE_PROGRAM;
}

HANDLE RegisterAlarmNoteStart(int noteId, const SYSTEMTIME& time) {
  WCHAR arguments[32];
  swprintf(arguments, sizeof(arguments) / sizeof(arguments[0]), ALARM_NOTE_ARGUMENTS, noteId);
  CE_NOTIFICATION_TRIGGER trigger = {};
  trigger.dwSize = sizeof(trigger);
  trigger.dwType = CNT_TIME;
  trigger.lpszApplication = kAlarmNoteProgram;
  trigger.lpszArguments = arguments;
  trigger.stStartTime = time;
  trigger.stEndTime = time;
  // No dialog, sound or light: the platform only starts the monitor, which
  // shows the note itself.
  CE_USER_NOTIFICATION nothing = {};
  return CeSetUserNotificationEx(NULL, &trigger, &nothing);
}
