// TranslateAcceleratorW on key messages from the input path, with the
// modifier state the keys leave.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "fixture_ids.h"
#include "support/device_fixture.h"
#include "user/input.h"

namespace {

// One recorded WM_COMMAND; the defaulted equality lets a whole vector of them be compared in one
// expectation.
struct Command {
  HWND window;
  WPARAM wParam;
  bool operator==(const Command&) const = default;
};
// Global because the window procedure has no other place to report to; it is cleared before each
// press.
std::vector<Command> g_commands;

// Records every WM_COMMAND and still hands it to DefWindowProcW, so recording changes nothing
// else.
LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.push_back({window, wParam});
  return DefWindowProcW(window, message, wParam, lParam);
}

// Keys held, then a key pressed and released (or a character typed).
struct Press {
  // Pressed in order before the key and released in reverse order after it.
  std::vector<UINT> held;
  UINT key;
  // Used only when key is 0, typed as a character message instead of a key press.
  wchar_t character;
  WORD command;  // 0: no accelerator
};

class Accelerators : public pocket::testing::DeviceTest {};

TEST_F(Accelerators, KeysWithExactlyTheirModifiersSendCommandsToTheWindowGiven) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = Record;
  window_class.lpszClassName = L"AcceleratorTarget";
  ASSERT_TRUE(RegisterClassW(&window_class));
  HWND main = CreateWindowExW(0, L"AcceleratorTarget", L"main", WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr,
                              nullptr, nullptr);
  HWND field = CreateWindowExW(0, L"AcceleratorTarget", L"field", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, main,
                               nullptr, nullptr, nullptr);
  // Focus goes to the child, so key messages reach the field, while commands must still arrive at
  // main, the window passed to TranslateAcceleratorW.
  SetFocus(field);
  HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCE(IDR_ACCELERATORS));
  ASSERT_TRUE(table);

  // Each command fires only with exactly its modifiers: Ctrl+Q quits but Ctrl+Shift+Q does
  // nothing, Ctrl+S does nothing while Ctrl+Shift+S saves, and the character 'o' opens while 'O'
  // does not.
  const Press presses[] = {
      {{VK_CONTROL}, 'Q', 0, IDM_QUIT},
      {{}, 'Q', 0, 0},
      {{VK_CONTROL, VK_SHIFT}, 'Q', 0, 0},
      {{VK_CONTROL}, 'S', 0, 0},
      {{VK_CONTROL, VK_SHIFT}, 'S', 0, IDM_SAVE},
      {{VK_MENU}, FIXTURE_VK_F1, 0, IDM_ABOUT},
      {{}, FIXTURE_VK_F1, 0, 0},
      {{}, 0, L'o', IDM_OPEN},
      {{}, 0, L'O', 0},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(::testing::Message() << press.key << " " << static_cast<int>(press.character));
    g_commands.clear();
    for (UINT key : press.held) pocket::user::KeyDown(key);
    if (press.key) {
      pocket::user::KeyDown(press.key);
      pocket::user::KeyUp(press.key);
    } else {
      pocket::user::Char(press.character);
    }
    for (auto key = press.held.rbegin(); key != press.held.rend(); ++key) pocket::user::KeyUp(*key);
    MSG message;
    // Drains everything queued by the press; a message goes to DispatchMessageW only when
    // TranslateAcceleratorW has not consumed it.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      bool key = message.message >= WM_KEYDOWN && message.message <= WM_SYSCHAR;
      EXPECT_TRUE(!key || message.hwnd == field) << "keys go to the focus";
      if (!TranslateAcceleratorW(main, table, &message)) DispatchMessageW(&message);
    }
    std::vector<Command> expected;
    // A high word of 1 in WM_COMMAND's wParam marks a command that came from an accelerator.
    if (press.command) expected.push_back({main, MAKEWPARAM(press.command, 1)});
    EXPECT_EQ(g_commands, expected);
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // The handle is stale after destruction, so translating with it must fail.
  MSG key{field, WM_KEYDOWN, 'Q', 0, 0, {}};
  EXPECT_FALSE(TranslateAcceleratorW(main, table, &key)) << "a destroyed table translates nothing";
}

}  // namespace
