// The wizard's process-wide state; see wizard.h.
#include "wizard.h"

HINSTANCE Instance;
bool WizardMode = true;
bool RelaunchOnExit = false;
HWND MainWindow;
HWND MenuBar;
HBRUSH WindowBrush;
COLORREF CustomColors[CUSTOM_COLOR_COUNT];
