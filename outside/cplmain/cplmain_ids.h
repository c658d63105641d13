// Resource identifiers of the control panel's password prompt.
#pragma once

#define IDD_PASSWORD 100
#define IDC_PASSWORD_TEXT 101
#define IDC_PASSWORD 102
