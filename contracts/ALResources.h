// What the notification monitor relies on of the outside resource library:
// its file name, the alarm note's title string and its menu, whose items
// send these commands. Resource-only, so resource scripts include it too.
#pragma once

#define RESOURCE_LIBRARY L"ALResources.dll"

#define IDS_ALARM_NOTE_TITLE 40299
#define IDR_ALARM_NOTE_MENU 307

#define IDM_NOTE_DISMISS 44043
#define IDM_NOTE_SILENCE 44086
#define IDM_NOTE_DELETE 40410
// The snooze choices, in the order of the monitor's snooze table.
#define IDM_SNOOZE_5_MINUTES 40018
#define IDM_SNOOZE_10_MINUTES 40019
#define IDM_SNOOZE_15_MINUTES 40020
#define IDM_SNOOZE_30_MINUTES 40021
#define IDM_SNOOZE_45_MINUTES 40022
#define IDM_SNOOZE_1_HOUR 40023
#define IDM_SNOOZE_2_HOURS 40024
#define IDM_SNOOZE_3_HOURS 40025
#define IDM_SNOOZE_TODAY_5PM 40026
#define IDM_SNOOZE_TOMORROW_8AM 40027
#define IDM_SNOOZE_TOMORROW_9AM 40028
#define IDM_SNOOZE_TODAY_NOON 40029
#define IDM_SNOOZE_TODAY_6PM 40030
#define IDM_SNOOZE_TOMORROW_NOON 40031
