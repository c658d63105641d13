/*
 * Runs the wizard's WinMain inside the test process and feeds the test's steps to it, one each
 * time its message loop goes idle. It also offers helpers that read the wizard's globals: which
 * buttons the menu bar shows, which pages exist and which one is on show. Command sends a command
 * to the main window. Before each run, RunWizard points the install folder value at a folder of
 * its own.
 */
#include "wizard_run.h"

#include <commctrl.h>

#include <Almanor.h>
#include <gtest/gtest.h>

#include <string>

#include "page_table.h"
#include "user/message_loop.h"
#include "wizard.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

namespace pocket::testing {

static void EmptyInstallFolder() {
  static const wchar_t folder[] = L"\\Nowhere";
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ALMANOR_INSTALL_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, ALMANOR_INSTALL_VALUE, 0, REG_SZ, (const BYTE*)folder, sizeof(folder));
  RegCloseKey(key);
}

int RunWizard(const wchar_t* commandLine, std::vector<Step> steps) {
  EmptyInstallFolder();
  size_t next = 0;
  // The hook captures `next` and `steps` by reference, which is only valid because it is cleared
  // before RunWizard returns.
  user::SetIdleHook([&] {
    if (next < steps.size()) {
      steps[next++]();
      // A step that only looks, or only sends, leaves the queue empty: wake
      // the loop so that the next step gets its turn.
      if (IsWindow(MainWindow)) PostMessageW(MainWindow, WM_NULL, 0, 0);
      return;
    }
    // Once every step has run, a wizard that is still idle would wait for ever, so the loop is
    // ended with code 1.
    ADD_FAILURE() << "the wizard still waits for input after the last step";
    PostQuitMessage(1);
  });
  // WinMain takes a writable string, so the command line is copied.
  std::wstring line = commandLine;
  int code = WinMain(GetModuleHandleW(nullptr), nullptr, line.data(), SW_SHOW);
  user::SetIdleHook(nullptr);
  EXPECT_EQ(next, steps.size()) << "the wizard ended before its last step";
  return code;
}

bool ButtonShown(UINT command) { return !SendMessageW(MenuBar, TB_ISBUTTONHIDDEN, command, 0); }

std::set<int> CreatedPages() {
  std::set<int> pages;
  for (int i = 0; i < PAGE_TOTAL; ++i)
    if (PageTable[i].window) pages.insert(i);
  return pages;
}

// Gives -1 both when no page is visible and when more than one is.
int PageOnShow() {
  int shown = -1;
  for (int i = 0; i < PAGE_TOTAL; ++i) {
    if (!PageTable[i].window || !IsWindowVisible(PageTable[i].window)) continue;
    if (shown >= 0) return -1;
    shown = i;
  }
  return shown;
}

// SendMessageW returns only after the command has been handled, so a step can check the result on
// its next line.
void Command(WORD id) { SendMessageW(MainWindow, WM_COMMAND, id, 0); }

}  // namespace pocket::testing
