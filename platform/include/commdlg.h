// Common dialogs: the colour chooser.
#pragma once
#include <windows.h>

typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// lStructSize must be this record's size; rgbResult is the starting colour with CC_RGBINIT and the
// chosen one after OK.
typedef struct tagCHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;  // documented so; unused without a template
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
} CHOOSECOLORW, *LPCHOOSECOLORW;
typedef CHOOSECOLORW CHOOSECOLOR;
typedef LPCHOOSECOLORW LPCHOOSECOLOR;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001

// On FALSE, CommDlgExtendedError tells a cancel (0) from a failure such as CDERR_STRUCTSIZE.
extern "C" BOOL ChooseColorW(LPCHOOSECOLORW choose);
#define ChooseColor ChooseColorW
extern "C" DWORD CommDlgExtendedError(void);
