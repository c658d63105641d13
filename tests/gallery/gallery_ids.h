// Identifiers of the control gallery, shared by its resource script and code.
#pragma once

// These are the resource ids of the dialog, its menu bar and its strings.
#define IDD_GALLERY 100
#define IDR_GALLERY_BAR 101
#define IDS_COLOR 102
#define IDS_MENU 103

// Menu command ids are kept apart from the control ids because kCommands dispatches both through
// one table by id.
#define IDM_COLOR 40001
#define IDM_MENU 40002
#define IDM_TOGGLE 40003
#define IDM_GREYED 40004
#define IDM_QUIT 40005

// Control ids; IDC_STATUS is the status line that every report is written to.
#define IDC_STATUS 1000
#define IDC_PUSH 1001
#define IDC_CHECK 1002
#define IDC_PICK_COLOR 1003
#define IDC_GROUP 1004
#define IDC_RADIO_ONE 1005
#define IDC_RADIO_TWO 1006
#define IDC_EDIT 1007
#define IDC_NUMBER 1008
#define IDC_UPDOWN 1009
#define IDC_LIST 1010
#define IDC_SIZES 1011
#define IDC_NAMES 1012
#define IDC_TRACKBAR 1013
#define IDC_TABS 1014
#define IDC_NOTES 1015
#define IDC_SCROLL 1016
