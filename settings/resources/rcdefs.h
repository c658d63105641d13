// Style and command constants for the resource compiler, which cannot read the
// platform's C++ headers. Values are the platform's documented ones.
#pragma once

#define IDOK 1
#define IDCANCEL 2

#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define DS_SETFONT 0x0040L
#define DS_CONTROL 0x0400L

#define BS_MULTILINE 0x2000L

#define ES_AUTOHSCROLL 0x0080L
#define ES_NUMBER 0x2000L

#define LBS_NOTIFY 0x0001L

#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_NOTHOUSANDS 0x0080

#define TBS_AUTOTICKS 0x0001
#define TBS_HORZ 0x0000

// Menu-bar resource entries.
#define I_IMAGENONE 0xFFFE
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_SEP 0x01
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define NOMENU 0xFFFF
