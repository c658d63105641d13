// The task bar's OK button and message boxes, driven through the input path
// as a user (or the script runner) drives them.
#include <windows.h>
#include <aygshell.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "display/taskbar.h"
#include "kernel/journal.h"
#include "support/device_fixture.h"
#include "user/input.h"
#include "user/message_loop.h"

namespace {

using nlohmann::json;

// One WM_COMMAND received: the window that got it and its wParam. The defaulted == lets whole
// vectors be compared.
struct Command {
  HWND window;
  WPARAM wparam;
  bool operator==(const Command&) const = default;
};
// Global because the window procedure has nowhere else to keep it; each case clears it first.
std::vector<Command> g_commands;

LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) g_commands.push_back({window, wparam});
  return DefWindowProcW(window, message, wparam, lparam);
}

class DisplayTest : public pocket::testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordCommands;
    windowClass.lpszClassName = L"DisplayTestWindow";
    RegisterClassW(&windowClass);
  }
  // Every test window shares the recording class and is a visible popup of the same size.
  HWND Create(const wchar_t* title, DWORD exStyle) {
    return CreateWindowExW(exStyle, L"DisplayTestWindow", title, WS_POPUP | WS_VISIBLE, 0, 26, 240, 294, nullptr,
                           nullptr, nullptr, nullptr);
  }
};

// Handles every waiting message and returns without waiting for more.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Pumps after each half of the tap, so the press is handled before the release arrives.
void Tap(POINT point) {
  pocket::user::StylusDown(point);
  Pump();
  pocket::user::StylusUp(point);
  Pump();
}

TEST_F(DisplayTest, TheTaskBarOkButtonSendsIdokToTheForegroundWindow) {
  HWND plain = Create(L"Plain", 0);
  HWND captionOk = Create(L"Caption OK", WS_EX_CAPTIONOKBTN);
  HWND done = Create(L"Done button", 0);
  SHDoneButton(done, SHDB_SHOW);
  struct Case {
    HWND foreground;
    bool ok;
  };
  // A plain window offers no OK button; the caption-OK style and a shown Done button each do.
  const Case cases[] = {{plain, false}, {captionOk, true}, {done, true}};
  for (const Case& c : cases) {
    g_commands.clear();
    SetForegroundWindow(c.foreground);
    Pump();
    std::optional<POINT> ok = pocket::display::TaskBarOkButton();
    ASSERT_EQ(ok.has_value(), c.ok);
    if (!ok) continue;
    Tap(*ok);
    // The whole wParam must equal IDOK, so the notification code in the high word must be 0.
    EXPECT_EQ(g_commands, (std::vector<Command>{{c.foreground, IDOK}}));
    EXPECT_EQ(GetForegroundWindow(), c.foreground);  // the task bar never takes it
  }
  // Once the Done button is hidden, the window offers no OK button.
  SHDoneButton(done, SHDB_HIDE);
  SetForegroundWindow(done);
  EXPECT_FALSE(pocket::display::TaskBarOkButton());
}

// A window that asked the shell for the whole screen hides the task bar while
// it is in front; the bar comes back with another window in front, or when
// the window asks for it again.
TEST_F(DisplayTest, AFullScreenWindowInFrontHidesTheTaskBar) {
  HWND other = Create(L"Other", WS_EX_CAPTIONOKBTN);
  HWND full = Create(L"Alarm", WS_EX_CAPTIONOKBTN);
  // The window covers the whole 240 x 320 screen.
  MoveWindow(full, 0, 0, 240, 320, TRUE);
  SHFullScreen(full, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
  struct Step {
    HWND foreground;
    DWORD asked;  // of the full-screen window before the step, 0: nothing
    bool bar_shown;
  };
  // Full in front hides the bar, another window brings it back, and full in front hides it again.
  // Asking for SHFS_SHOWTASKBAR then shows it, even with full still in front.
  const Step steps[] = {
      {full, 0, false}, {other, 0, true}, {full, 0, false}, {full, SHFS_SHOWTASKBAR, true}};
  for (const Step& step : steps) {
    if (step.asked) SHFullScreen(full, step.asked);
    SetForegroundWindow(step.foreground);
    Pump();
    // The bar is brought up to date after each change of foreground, before it is checked.
    pocket::display::UpdateTaskBar();
    HWND bar = FindWindowW(L"HHTaskBar", nullptr);
    ASSERT_NE(bar, nullptr);
    // The OK button is offered only while the bar is shown.
    EXPECT_EQ(IsWindowVisible(bar) != FALSE, step.bar_shown);
    EXPECT_EQ(pocket::display::TaskBarOkButton().has_value(), step.bar_shown);
  }
}

// The message box on top, found as the script runner finds it.
HWND MessageBoxOnTop() {
  HWND box = FindWindowW(L"HHMessageBox", nullptr);
  return box && IsWindowVisible(box) ? box : nullptr;
}

TEST_F(DisplayTest, AMessageBoxAnswersWithTheButtonPressedAndJournalsIt) {
  HWND owner = Create(L"Owner", 0);
  struct Case {
    UINT type;
    const wchar_t* caption;
    int press;  // a button, or 0 for the Enter key
    int answer;
    const char* journalled;
    const char* caption_shown;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION, L"Demo", IDNO, IDNO, "no", "Demo"},
      {MB_OKCANCEL, nullptr, IDCANCEL, IDCANCEL, "cancel", "Error"},
      {MB_OK | MB_ICONEXCLAMATION, L"Note", IDOK, IDOK, "ok", "Note"},
      {MB_YESNO, L"Keys", 0, IDYES, "yes", "Keys"},
      {MB_YESNO | MB_DEFBUTTON2, L"Keys", 0, IDNO, "no", "Keys"},
  };
  std::vector<json> expected;
  for (const Case& c : cases) {
    bool ownerDisabled = false;
    // The hook runs while MessageBoxW waits. It records that the owner is disabled while the box
    // is open, and then answers.
    pocket::user::SetIdleHook([&] {
      HWND box = MessageBoxOnTop();
      // The hook can run before the box is shown; it then does nothing and waits for the next
      // turn.
      if (!box) return;
      ownerDisabled = !IsWindowEnabled(owner);
      // Enter chooses the default button: the first one normally, or the second with
      // MB_DEFBUTTON2.
      if (!c.press) {
        pocket::user::KeyDown(VK_RETURN);
        pocket::user::KeyUp(VK_RETURN);
        return;
      }
      RECT button;
      // Each button is a child of the box whose id is the answer it gives.
      GetWindowRect(GetDlgItem(box, c.press), &button);
      POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
      pocket::user::StylusDown(centre);
      pocket::user::StylusUp(centre);
    });
    EXPECT_EQ(MessageBoxW(owner, L"Keep it?", c.caption, c.type), c.answer);
    pocket::user::SetIdleHook(nullptr);
    EXPECT_TRUE(ownerDisabled);
    // Once the box is closed, the owner is enabled again and no box remains.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(MessageBoxOnTop(), nullptr);
    expected.push_back({{"text", "Keep it?"}, {"caption", c.caption_shown}, {"answer", c.journalled}});
  }
  std::vector<json> journalled;
  // The journal is read whole, and only the message box entries are kept, in the order the boxes
  // were answered.
  for (const auto& entry : pocket::journal::Read())
    if (entry.event == "messagebox") journalled.push_back(entry.fields);
  EXPECT_EQ(journalled, expected);
}

}  // namespace
