// Task reminders after a synchronisation: one platform reminder per task of
// the Tasks database with its reminder set, moved rather than added again
// on later scans.
#include <windows.h>
#include <notify.h>

#include <cstdint>

#include <ALTools.h>
#include <Almanor.h>

#include "monitor.h"

namespace {

// The Tasks application's properties, asked for in this order.
enum TaskProperty { kCompleted, kReminderSet, kNotification, kLeadMinutes, kTaskTime, kSubject, kPropertyCount };
constexpr CEPROPID kTaskProperties[kPropertyCount] = {
    0x410F0002,  // completed (16-bit); also the sort order opened
    0x45030002,  // reminder set (16-bit)
    0x00020003,  // handle of the reminder registered by an earlier scan (32-bit)
    0x45010003,  // reminder lead in minutes (32-bit)
    0x41050040,  // task time (FILETIME)
    0x0037001F,  // subject
};
constexpr WORD kNotificationNumber = 2;

constexpr DWORD kRemind = PUN_LED | PUN_DIALOG | PUN_SOUND | PUN_REPEAT;
constexpr LONGLONG kTicksPerMinute = 600000000;
// "Alarm1.wav" and its terminator in the handheld's two-byte characters.
constexpr DWORD kSoundBytes = 11 * 2;

WCHAR kTasksDatabase[] = L"Tasks Database";
WCHAR kTasksApplication[] = L"TASKS.EXE";
WCHAR kReminderTitle[] = L"Task Reminder";
const WCHAR kTaskMonitorActive[] = L"TaskMonitorActive";

bool Present(const CEPROPVAL* value) { return !(value->wFlags & CEDB_PROPNOTFOUND); }

// The task time less the lead as local time; false when that leaves the
// times the platform can name, so the task gets no reminder.
bool ReminderTime(const FILETIME& taskTime, LONG leadMinutes, SYSTEMTIME& reminder) {
  const ULONGLONG ticks = (ULONGLONG{taskTime.dwHighDateTime} << 32) | taskTime.dwLowDateTime;
  LONGLONG due = 0;
  if (ticks > static_cast<ULONGLONG>(INT64_MAX) ||
      __builtin_sub_overflow(static_cast<LONGLONG>(ticks), leadMinutes * kTicksPerMinute, &due) || due < 0)
    return false;
  const FILETIME dueTime = {static_cast<DWORD>(due), static_cast<DWORD>(static_cast<ULONGLONG>(due) >> 32)};
  return FileTimeToSystemTime(&dueTime, &reminder) != FALSE;
}

// Moves the registration an earlier scan made; the task is left alone when
// the platform no longer knows it.
void MoveReminder(HANDLE registration, SYSTEMTIME& reminder) {
  DWORD needed = 0;
  CeGetUserNotification(registration, 0, &needed, NULL);
  if (needed == 0) {
    NoteFailure(GetLastError());
    return;
  }
  auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, needed));
  if (!block) return;
  if (CeGetUserNotification(registration, needed, &needed, block)) {
    auto* info = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(block);
    info->pcent->stStartTime = reminder;
    if (!CeSetUserNotificationEx(info->hNotification, info->pcent, info->pceun)) NoteFailure(GetLastError());
  } else {
    NoteFailure(GetLastError());
  }
  LocalFree(block);
}

// Registers a new reminder in the Tasks application's name; its handle, or 0.
HANDLE AddReminder(SYSTEMTIME& reminder, LPWSTR subject) {
  WCHAR sound[] = L"Alarm1.wav";
  WCHAR noSubject[] = L"";
  CE_USER_NOTIFICATION notification = {};
  notification.ActionFlags = kRemind;
  notification.pwszDialogTitle = kReminderTitle;
  notification.pwszDialogText = subject ? subject : noSubject;
  notification.pwszSound = sound;
  notification.nMaxSound = kSoundBytes;
  return CeSetUserNotification(NULL, kTasksApplication, &reminder, &notification);
}

// False when a new registration's handle could not be stored in its task:
// the two must land together or not at all.
bool RemindOf(CeDb& tasks, CeDbRecord& task) {
  const CEPROPVAL* values = task.GetProp(0);
  const CEPROPVAL& completed = values[kCompleted];
  const CEPROPVAL& reminderSet = values[kReminderSet];
  const CEPROPVAL& lead = values[kLeadMinutes];
  const CEPROPVAL& taskTime = values[kTaskTime];
  if (!Present(&reminderSet) || !Present(&lead) || !Present(&taskTime)) return true;
  if ((Present(&completed) && completed.val.iVal != 0) || reminderSet.val.iVal == 0 || lead.val.lVal == 0) return true;

  SYSTEMTIME reminder;
  if (!ReminderTime(taskTime.val.filetime, lead.val.lVal, reminder)) return true;

  const CEPROPVAL& stored = values[kNotification];
  if (Present(&stored) && stored.val.lVal != 0) {
    MoveReminder(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(stored.val.ulVal)), reminder);
    return true;
  }
  const CEPROPVAL& subject = values[kSubject];
  HANDLE registration = AddReminder(reminder, Present(&subject) ? subject.val.lpwstr : NULL);
  if (!registration) NoteFailure(GetLastError());
  if (task.SetIdVal(kNotificationNumber, static_cast<LONG>(reinterpret_cast<UINT_PTR>(registration)), CEVT_I4) &&
      !tasks.UpdateRec(&task)) {
    NoteFailure(GetLastError());
    return false;
  }
  return true;
}

}  // namespace

void TaskReminderScan() {
  DWORD active = 1;
  {
    CRegistry settings(1);
    settings.OpenKey(HKEY_CURRENT_USER, ALMANOR_PREFS_KEY);
    if (settings.QueryValue(kTaskMonitorActive, active) != ERROR_SUCCESS) active = 1;
    // Whether the user turned the scan off is not known: nothing is registered.
    if (settings.StoreFailure()) {
      NoteFailure((DWORD)settings.StoreFailure());
      return;
    }
  }
  if (active == 0) return;

  CEPROPID properties[kPropertyCount];
  for (int i = 0; i < kPropertyCount; ++i) properties[i] = kTaskProperties[i];
  CeDb tasks;
  if (!tasks.Open(kTasksDatabase, kTaskProperties[kCompleted], CEDB_AUTOINCREMENT, NULL)) {
    NoteFailure(GetLastError());
    return;
  }
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_IDLE);

  // A batch at a time, so that a kill leaves no registration without its
  // task's handle and no handle without its registration, and so that
  // other programs' writes wait for one batch at most.
  CeDbRecord task;
  tasks.SeekBegin(0);
  for (bool more = true; more;) {
    if (!tasks.BeginTransaction()) {
      NoteFailure(GetLastError());
      return;
    }
    bool whole = true;
    for (int read = 0; read < TASKS_PER_COMMIT && (more = tasks.ReadRec(&task, kPropertyCount, properties)); ++read)
      whole = RemindOf(tasks, task) && whole;
    if (!more) NoteFailure(GetLastError());  // the scan ended on a store failure, not at the last task
    // A batch with a registration whose handle could not be stored lands
    // not at all: the next scan registers its tasks again.
    if (!tasks.EndTransaction(whole) && whole) NoteFailure(GetLastError());
  }
}
