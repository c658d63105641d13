// Identifiers and style values shared by fixture.rc and the tests; the
// resource compiler reads only plain defines.
#pragma once

#define IDD_CLASSIC 100
#define IDD_EXTENDED 101

#define IDC_LABEL 1000
#define IDC_FIELD 1001
#define IDC_CUSTOM 1002
#define IDC_BIG_ID 70000

#define FIXTURE_DS_SETFONT 0x0040L
#define FIXTURE_DS_MODALFRAME 0x0080L
#define FIXTURE_WS_POPUP 0x80000000L
#define FIXTURE_WS_CAPTION 0x00C00000L
#define FIXTURE_WS_CHILD 0x40000000L
#define FIXTURE_WS_VISIBLE 0x10000000L
#define FIXTURE_WS_TABSTOP 0x00010000L
#define FIXTURE_WS_BORDER 0x00800000L
#define FIXTURE_WS_EX_CLIENTEDGE 0x00000200L
#define FIXTURE_ES_NUMBER 0x2000L
