// Identifiers shared by dialog_test.rc and the dialog tests.
#pragma once
#define IDD_SWATCHES 100
#define IDC_RED 201
#define IDC_BLUE 202
