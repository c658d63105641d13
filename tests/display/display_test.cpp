// The task bar's OK button, tapped through the input path.
#include <windows.h>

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

struct Command {
  HWND window;
  WPARAM wparam;
  bool operator==(const Command&) const = default;
};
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
  HWND Create(const wchar_t* title, DWORD exStyle) {
    return CreateWindowExW(exStyle, L"DisplayTestWindow", title, WS_POPUP | WS_VISIBLE, 0, 26, 240, 294, nullptr,
                           nullptr, nullptr, nullptr);
  }
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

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
  pocket::display::SetDoneButton(done, true);
  struct Case {
    HWND foreground;
    bool ok;
  };
  const Case cases[] = {{plain, false}, {captionOk, true}, {done, true}};
  for (const Case& c : cases) {
    g_commands.clear();
    SetForegroundWindow(c.foreground);
    Pump();
    std::optional<POINT> ok = pocket::display::TaskBarOkButton();
    ASSERT_EQ(ok.has_value(), c.ok);
    if (!ok) continue;
    Tap(*ok);
    EXPECT_EQ(g_commands, (std::vector<Command>{{c.foreground, IDOK}}));
    EXPECT_EQ(GetForegroundWindow(), c.foreground);  // the task bar never takes it
  }
  pocket::display::SetDoneButton(done, false);
  SetForegroundWindow(done);
  EXPECT_FALSE(pocket::display::TaskBarOkButton());
}

}  // namespace
