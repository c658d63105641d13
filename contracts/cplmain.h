// What the wizard requires of the control panel's library "cplmain.cpl": its
// device password prompt, looked up by name and used once.
#pragma once
#include <windows.h>

#define CPLMAIN_LIBRARY L"cplmain.cpl"
#define PROMPT_FOR_PASSWD_ENTRY L"PromptForPasswd"

// Asks for the device password in a modal dialog owned by `owner`. TRUE only
// when the password given matches the device's; with no device password set,
// or after Cancel, FALSE.
typedef BOOL (*PROMPTFORPASSWD)(HWND owner);
