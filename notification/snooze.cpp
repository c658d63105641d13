// Snoozing a note: the fourteen later times and the monitor's next start.
#include <windows.h>

#include <ALNewEditUI.h>
#include <ALResources.h>
#include <ALTools.h>
#include <editor_binding.h>

#include "monitor.h"

namespace {

// A choice is either a span from now (seconds), or an hour `days` after
// today, less five seconds so the note comes just before the hour strikes.
struct SnoozeChoice {
  WORD command;
  LONG seconds;
  LONG days;
  WORD hour;
};

// ChoiceOf searches by command, so the rows need not follow the command numbers.
constexpr SnoozeChoice kSnoozeChoices[] = {
    {IDM_SNOOZE_5_MINUTES, 300, 0, 0},     {IDM_SNOOZE_10_MINUTES, 600, 0, 0},
    {IDM_SNOOZE_15_MINUTES, 900, 0, 0},    {IDM_SNOOZE_30_MINUTES, 1800, 0, 0},
    {IDM_SNOOZE_45_MINUTES, 2700, 0, 0},   {IDM_SNOOZE_1_HOUR, 3600, 0, 0},
    {IDM_SNOOZE_2_HOURS, 7200, 0, 0},      {IDM_SNOOZE_3_HOURS, 10800, 0, 0},
    {IDM_SNOOZE_TODAY_5PM, 0, 0, 17},      {IDM_SNOOZE_TOMORROW_8AM, 0, 1, 8},
    {IDM_SNOOZE_TOMORROW_9AM, 0, 1, 9},    {IDM_SNOOZE_TODAY_NOON, 0, 0, 12},
    {IDM_SNOOZE_TODAY_6PM, 0, 0, 18},      {IDM_SNOOZE_TOMORROW_NOON, 0, 1, 12},
};
// A command added to the snooze range without a row fails to compile here.
static_assert(sizeof(kSnoozeChoices) / sizeof(kSnoozeChoices[0]) == IDM_SNOOZE_TOMORROW_NOON - IDM_SNOOZE_5_MINUTES + 1,
              "one choice per snooze command");

const SnoozeChoice* ChoiceOf(WORD command) {
  for (const SnoozeChoice& choice : kSnoozeChoices)
    if (choice.command == command) return &choice;
  return nullptr;
}

// A span adds seconds; otherwise the hour is set with minutes cleared, then five seconds taken
// off: at 16:20, today 5 PM gives 16:59:55; at 23:00, tomorrow 8 AM gives the next day at
// 07:59:55.
void Apply(const SnoozeChoice& choice, SYSTEMTIME& time) {
  if (choice.seconds) {
    addtime(time, choice.seconds);
    return;
  }
  if (choice.days) incrementday(time, choice.days);
  time.wHour = choice.hour;
  time.wMinute = time.wSecond = time.wMilliseconds = 0;
  subtract5sec(time);
}

// One 64-bit count, so times compare in order; a failed conversion gives 0.
ULONGLONG Ticks(const SYSTEMTIME& time) {
  FILETIME file = {};
  SystemTimeToFileTime(&time, &file);
  return (ULONGLONG{file.dwHighDateTime} << 32) | file.dwLowDateTime;
}

}  // namespace

void EnableSnoozeChoices(HMENU menu, const SYSTEMTIME& now) {
  for (const SnoozeChoice& choice : kSnoozeChoices) {
    SYSTEMTIME time = now;
    Apply(choice, time);
    // A choice whose time is not after now is grayed: at 13:00, today noon gives 11:59:55 and is
    // grayed.
    EnableMenuItem(menu, choice.command, MF_BYCOMMAND | (Ticks(time) > Ticks(now) ? MF_ENABLED : MF_GRAYED));
  }
}

HANDLE SnoozeAlarmNote(WORD command, SYSTEMTIME& time, int noteId) {
  const SnoozeChoice* choice = ChoiceOf(command);
  if (!choice) return NULL;
  // The time is moved before registering, so the caller gets the snoozed time even when
  // registration fails.
  Apply(*choice, time);
  return RegisterAlarmNoteStart(noteId, time);
}
