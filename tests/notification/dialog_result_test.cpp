// The note dialog's result, inside the test process: the closing command,
// or 0 when the note did not open.
#include <gtest/gtest.h>

#include <ALResources.h>

#include "monitor.h"
#include "monitor_fixture.h"
#include "user/message_loop.h"

namespace pocket::testing {
namespace {

using DialogResult = MonitorTest;

// Shows the note and sends `command` to it once it waits for the user.
INT_PTR ShowAndSend(const std::wstring& note, WORD command) {
  bool sent = false;
  user::SetIdleHook([&] {
    if (sent) {
      ADD_FAILURE() << "the note stayed after its command";
      PostQuitMessage(0);
      return;
    }
    sent = true;
    PostMessageW(GetActiveWindow(), WM_COMMAND, command, 0);
  });
  Instance = GetModuleHandleW(nullptr);
  INT_PTR result = ShowAlarmNote(L"AlarmNote", note.c_str());
  user::SetIdleHook(nullptr);
  return result;
}

TEST_F(DialogResult, IsTheClosingCommandOrZero) {
  const std::vector<BYTE> ink = SomeInk();
  const WORD closing[] = {IDOK, IDCANCEL, IDM_NOTE_DISMISS, IDM_SNOOZE_1_HOUR, IDM_NOTE_DELETE};
  for (WORD command : closing) {
    SCOPED_TRACE(command);
    const CEOID note = AddNote(&ink);
    EXPECT_EQ(ShowAndSend(std::to_wstring(note), command), command);
  }
  EXPECT_EQ(ShowAndSend(L"5000", IDOK), 0);
  EXPECT_EQ(ShowAlarmNote(L"Note", L"1"), 0);
}

// The snooze choices that would name a time already past show greyed.
TEST(SnoozeMenu, GreysTheChoicesAlreadyPast) {
  HMENU menu = CreatePopupMenu();
  for (WORD command = IDM_SNOOZE_5_MINUTES; command <= IDM_SNOOZE_TOMORROW_NOON; ++command)
    AppendMenuW(menu, MF_STRING, command, L"choice");
  struct Case {
    SYSTEMTIME now;
    std::vector<WORD> greyed;
  };
  const Case cases[] = {
      {{2026, 12, 3, 16, 11, 59, 54, 999}, {}},
      {{2026, 12, 3, 16, 11, 59, 55, 0}, {IDM_SNOOZE_TODAY_NOON}},
      {{2026, 12, 3, 16, 17, 0, 0, 0}, {IDM_SNOOZE_TODAY_5PM, IDM_SNOOZE_TODAY_NOON}},
      {{2026, 12, 3, 16, 23, 30, 0, 0}, {IDM_SNOOZE_TODAY_5PM, IDM_SNOOZE_TODAY_NOON, IDM_SNOOZE_TODAY_6PM}},
      {{2026, 12, 3, 16, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    EnableSnoozeChoices(menu, c.now);
    std::vector<WORD> greyed;
    for (WORD command = IDM_SNOOZE_5_MINUTES; command <= IDM_SNOOZE_TOMORROW_NOON; ++command)
      if (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) greyed.push_back(command);
    EXPECT_EQ(greyed, c.greyed) << c.now.wHour << ":" << c.now.wMinute << ":" << c.now.wSecond;
  }
  DestroyMenu(menu);
}

}  // namespace
}  // namespace pocket::testing
