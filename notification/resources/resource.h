// Resource and control identifiers of the notification monitor.
#pragma once

#define IDI_ALNOTIFICATION 101
#define IDD_ALARM_NOTE 105
// The ink control over the note's dialog; its tap stops the alarm.
#define IDC_NOTE_INK 1074
