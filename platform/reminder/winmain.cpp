// Reminder.exe HANDLE: the device's reminder for a user notification that
// came due, started by the firing. With PUN_DIALOG it shows the reminder
// window until the user answers it, the alert lasting as long; without, the
// alert alone is given (the sound played to its end) and the light stays on.
#include <cwchar>
#include <vector>

#include "alert.h"
#include "reminder.h"
#include "resources/resource.h"

uint32_t NotificationHandle = 0;
CE_NOTIFICATION_INFO_HEADER* Notification = nullptr;

namespace {

std::vector<BYTE> InformationBlock;

// Reads the notification the command line names; false when there is none
// with a reminder.
bool ReadNotification(const wchar_t* commandLine) {
  wchar_t* end = nullptr;
  unsigned long handle = std::wcstoul(commandLine, &end, 10);
  if (handle == 0 || handle > UINT32_MAX || *end) return false;
  HANDLE notification = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle));
  DWORD needed = 0;
  CeGetUserNotification(notification, 0, &needed, nullptr);
  if (needed == 0) return false;
  InformationBlock.assign(needed, 0);
  if (!CeGetUserNotification(notification, needed, &needed, InformationBlock.data())) return false;
  NotificationHandle = static_cast<uint32_t>(handle);
  Notification = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(InformationBlock.data());
  return Notification->pceun != nullptr;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  if (!ReadNotification(commandLine)) return 1;
  if (!(Notification->pceun->ActionFlags & PUN_DIALOG)) {
    StartAlert(nullptr);
    return 0;
  }
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_REMINDER), nullptr, ReminderProc, 0);
  return 0;
}
