// Finish, Cancel and the end of the wizard seen from inside: the keyboard's
// Finish, a close from outside, and the bounded closing of a main application.
#include <windows.h>

#include <gtest/gtest.h>

#include <Almanor.h>

#include "finish.h"
#include "kernel/clock.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "page_table.h"
#include "resource.h"
#include "store/store.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"
#include "user/input.h"
#include "wizard.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

using Ending = DeviceTest;

bool SettingsSaved() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmor\\Almanor4", 0, 0, &key) != ERROR_SUCCESS) return false;
  DWORD value = 0, size = sizeof(value), type = 0;
  bool found = RegQueryValueExW(key, L"bUseIconTabs", nullptr, &type, (LPBYTE)&value, &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

void PressCtrlQ() {
  user::KeyDown(VK_CONTROL);
  user::KeyDown('Q');
  user::KeyUp('Q');
  user::KeyUp(VK_CONTROL);
}

// WinMain runs once per process, so each case is a test of its own.
struct KeyboardCase {
  const char* name;
  bool mainWindowHasKeyboard;
};

class CtrlQ : public DeviceTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(CtrlQ, FinishesOnlyWhileTheMainWindowHasTheKeyboard) {
  const bool main = GetParam().mainWindowHasKeyboard;
  std::vector<Step> steps = {[main] {
    SetFocus(main ? MainWindow : GetDlgItem(PageTable[PAGE_CALENDAR].window, IDC_CALENDAR_WEEK_NUMBERS));
    PressCtrlQ();
  }};
  if (!main) steps.push_back([] { Command(IDCANCEL); });
  EXPECT_EQ(RunWizard(L"", steps), 0);
  EXPECT_EQ(SettingsSaved(), main);
}

INSTANTIATE_TEST_SUITE_P(Focus, CtrlQ,
                         ::testing::Values(KeyboardCase{"MainWindow", true}, KeyboardCase{"CheckBox", false}),
                         CaseName());

struct CommandCase {
  const char* name;
  WORD command;
  bool saved;
};

class EndCommand : public DeviceTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EndCommand, FinishAndOkSaveCancelDoesNot) {
  const WORD command = GetParam().command;
  EXPECT_EQ(RunWizard(L"", {[command] { Command(command); }}), 0);
  EXPECT_EQ(SettingsSaved(), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Commands, EndCommand,
                         ::testing::Values(CommandCase{"Finish", IDM_FINISH, true}, CommandCase{"Ok", IDOK, true},
                                           CommandCase{"Cancel", IDCANCEL, false}),
                         CaseName());

TEST_F(Ending, ACloseFromOutsideEndsWithoutSaving) {
  EXPECT_EQ(RunWizard(L"", {[] { PostMessageW(MainWindow, WM_CLOSE, 0, 0); }}), 0);
  EXPECT_FALSE(SettingsSaved());
  EXPECT_FALSE(IsWindow(MainWindow));
}

// A store that refuses the save: the user is told in a message box with the
// platform's words, it is journalled, the wizard still ends as Finish does
// and exits with a failure.
TEST_F(Ending, AFailedSaveIsToldAndEndsWithAFailure) {
  HWND box = nullptr;
  std::vector<Step> steps = {
      [] {
        ASSERT_TRUE(store::Open()->Exec(
            "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.registry_values "
            "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
        Command(IDM_FINISH);
      },
      [&box] {
        box = FindWindowW(L"HHMessageBox", nullptr);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }};
  EXPECT_EQ(RunWizard(L"", steps), 1);
  EXPECT_NE(box, nullptr);
  ASSERT_TRUE(store::Open()->Exec("DROP TRIGGER temp.refuse"));
  EXPECT_FALSE(SettingsSaved());
  WCHAR text[256] = L"";
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_CANTWRITE, 0, text, ARRAYSIZE(text), nullptr);
  std::vector<journal::Entry> boxes;
  for (journal::Entry& entry : journal::Read())
    if (entry.event == "messagebox") boxes.push_back(std::move(entry));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].fields["text"], text::ToUtf8(text));
  EXPECT_EQ(boxes[0].fields["caption"], "Almanor Settings");
  EXPECT_EQ(boxes[0].fields["answer"], "ok");
}

// A main application of this process that closes after a number of close
// requests, or never.
int g_closeRequests = 0;
int g_closesAfter = 0;

LRESULT CALLBACK MainApplicationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_CLOSE) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (++g_closeRequests == g_closesAfter) DestroyWindow(hwnd);
  return 0;
}

void StartMainApplication(int closesAfter) {
  g_closesAfter = closesAfter;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainApplicationProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = ALMANOR_CLASS;
  RegisterClassW(&wc);
  CreateWindowExW(0, ALMANOR_CLASS, ALMANOR_TITLE, 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

struct LoopCase {
  const char* name;
  int closesAfter;  // 0: never
  int requests;
};

class ClosingLoop : public DeviceTest, public ::testing::WithParamInterface<LoopCase> {};

// Started again while the wizard is open, it is closed before the restart;
// one that never closes is asked a bounded number of times.
TEST_P(ClosingLoop, AsksUntilItClosesWithinABound) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  const LoopCase c = GetParam();
  int64_t before = 0;
  EXPECT_EQ(RunWizard(L"tabbed", {[&] {
                                    StartMainApplication(c.closesAfter);
                                    before = clock::NowMs();
                                    Command(IDCANCEL);
                                  }}),
            0);
  EXPECT_EQ(g_closeRequests, c.requests);
  EXPECT_EQ(clock::NowMs() - before, c.requests * ALMANOR_CLOSE_WAIT_MS);
}

INSTANTIATE_TEST_SUITE_P(MainApplication, ClosingLoop,
                         ::testing::Values(LoopCase{"ClosesAtOnce", 1, 1}, LoopCase{"ClosesAtTheThird", 3, 3},
                                           LoopCase{"NeverCloses", 0, MAX_CLOSE_REQUESTS}),
                         CaseName());

}  // namespace
}  // namespace pocket::testing
