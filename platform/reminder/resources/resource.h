// Identifiers of the reminder window's template and controls.
#pragma once

#define IDD_REMINDER 100

#define IDC_TITLE 1001
#define IDC_TIME 1002
#define IDC_TEXT 1003
#define IDC_SNOOZE 1004
#define IDC_DISMISS 1005
