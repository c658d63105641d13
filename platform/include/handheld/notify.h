// The user-notification service: starting applications at a time or on a
// system event, and reminders (light, dialog, sound) at a time. Registrations
// persist across restarts of the device.
#pragma once
#include <windows.h>

// CE_USER_NOTIFICATION ActionFlags.
#define PUN_LED 1
#define PUN_VIBRATE 2
#define PUN_DIALOG 4
#define PUN_SOUND 8
#define PUN_REPEAT 16
#define PUN_PRIVATE 32

typedef struct UserNotificationType {
  DWORD ActionFlags;
  TCHAR* pwszDialogTitle;
  TCHAR* pwszDialogText;
  TCHAR* pwszSound;
  DWORD nMaxSound;  // bytes of the pwszSound buffer
  DWORD dwReserved;
} CE_USER_NOTIFICATION, *PCE_USER_NOTIFICATION;

// Trigger types.
#define CNT_EVENT 1
#define CNT_TIME 2
#define CNT_PERIOD 3
#define CNT_CLASSICTIME 4

// System events.
#define NOTIFICATION_EVENT_NONE 0
#define NOTIFICATION_EVENT_TIME_CHANGE 1
#define NOTIFICATION_EVENT_SYNC_END 2

// The command line an application started for an event receives.
#define APP_RUN_AFTER_SYNC TEXT("AppRunAfterSync")

typedef struct UserNotificationTrigger {
  DWORD dwSize;  // 52 on the handheld, whose pointers are 32-bit; either size is taken
  DWORD dwType;
  DWORD dwEvent;
  TCHAR* lpszApplication;
  TCHAR* lpszArguments;
  SYSTEMTIME stStartTime;
  SYSTEMTIME stEndTime;
} CE_NOTIFICATION_TRIGGER, *PCE_NOTIFICATION_TRIGGER;

// dwStatus of CE_NOTIFICATION_INFO_HEADER.
#define CNS_SIGNALLED 1

typedef struct UserNotificationInfoHeader {
  HANDLE hNotification;
  DWORD dwStatus;
  CE_NOTIFICATION_TRIGGER* pcent;
  CE_USER_NOTIFICATION* pceun;
} CE_NOTIFICATION_INFO_HEADER, *PCE_NOTIFICATION_INFO_HEADER;

// hNotification 0 registers anew; an existing handle is replaced and kept.
// Both return the handle, or 0 on failure.
WINBASEAPI HANDLE CeSetUserNotification(HANDLE hNotification, TCHAR* pwszAppName, SYSTEMTIME* lpTime,
                                        PCE_USER_NOTIFICATION lpUserNotification);
WINBASEAPI HANDLE CeSetUserNotificationEx(HANDLE hNotification, CE_NOTIFICATION_TRIGGER* pcnt,
                                          CE_USER_NOTIFICATION* pceun);
WINBASEAPI BOOL CeClearUserNotification(HANDLE hNotification);
// With cBufferSize too small (0 included) only *pcBytesNeeded is set; it is 0
// for a handle that names no notification.
WINBASEAPI BOOL CeGetUserNotification(HANDLE hNotification, DWORD cBufferSize, LPDWORD pcBytesNeeded,
                                      LPBYTE pBuffer);
// Marks the application's notifications that have fired as handled.
WINBASEAPI BOOL CeHandleAppNotifications(TCHAR* pwszAppName);
// NOTIFICATION_EVENT_NONE removes the application's event registrations.
WINBASEAPI BOOL CeRunAppAtEvent(TCHAR* pwszAppName, LONG lWhichEvent);
