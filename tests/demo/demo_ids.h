// Identifiers of the demonstration program's resources (shared with demo.rc).
#pragma once

#define IDD_DEMO 100
#define IDC_STATUS 1001
#define IDC_HELLO 1002
#define IDC_NAME 1003
#define IDC_GREET 1004
#define IDC_COLOURS 1005
#define IDC_SIZES 1006
#define IDC_ASK 1007
