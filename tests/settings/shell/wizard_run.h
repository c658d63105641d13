// Runs the wizard's own WinMain inside the test process. Each step runs when
// the wizard waits for input, as a user's next action would.
#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <vector>

namespace pocket::testing {

using Step = std::function<void()>;

// The wizard's exit code. A wizard still waiting after the last step is a
// test failure and is ended. The install folder is pointed at an empty one,
// so that a tabbed run's restart starts no real main application.
int RunWizard(const wchar_t* commandLine, std::vector<Step> steps);

// What a user sees of the wizard.
bool ButtonShown(UINT command);  // on the menu bar
std::set<int> CreatedPages();    // pages that have a window
int PageOnShow();                // the one visible page, -1 for none (or more)
void Command(WORD id);           // a command to the main window, as the menu bar sends it

}  // namespace pocket::testing
