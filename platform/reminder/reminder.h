// The reminder program's process-wide state: the notification it shows, as
// the notification service hands it out.
#pragma once
#include <notify.h>
#include <windows.h>

#include <cstdint>

// The handle shown and its information block (header, trigger, reminder).
extern uint32_t NotificationHandle;
extern CE_NOTIFICATION_INFO_HEADER* Notification;

INT_PTR CALLBACK ReminderProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
