// Process-wide state of the settings wizard, shared by its start-up, the page
// table, Finish and Cancel, the custom controls and the page procedure.
#pragma once
#include <windows.h>

#include "page_host.h"

#define WIZARD_CLASS L"ALWIZARD"
#define TITLE_CAPACITY 100

extern bool WizardMode;     // empty command line: seven pages, Back and Next
extern bool RelaunchOnExit; // any command line: the main application restarts at the end
extern HWND MainWindow;
extern HWND MenuBar;        // none when the shell could not make it

LRESULT CALLBACK WizardWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Closes a running main application once: its close message, then the wait
// it is given to go away. False when none was running.
bool CloseMainApplication();
