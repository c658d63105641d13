// A page-like parent window that records the notifications of its controls, and
// stylus and key input through the device's one input path.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "support/device_fixture.h"

namespace pocket::testing {

struct Command {
  int id;
  int code;
  bool operator==(const Command&) const = default;
};
void PrintTo(const Command& command, std::ostream* out);

class ControlTest : public DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Make(LPCWSTR window_class, LPCWSTR text, DWORD style, RECT rect, int id);
  // Runs what the input posted, as the program's message loop would.
  static void Pump();
  static void Tap(HWND window, POINT client);
  static void Drag(HWND window, POINT from, POINT to);
  // The middle of a list box's entry, in the list's client coordinates.
  static POINT CentreOf(HWND list, int index);
  static void Press(UINT key);
  static void Type(const std::wstring& text);
  // The notifications the parent received since the last call.
  static std::vector<Command> Taken();
  // The same without the given codes (focus notices that do not matter to a case).
  static std::vector<Command> TakenWithout(std::initializer_list<int> codes);

  HWND parent_ = nullptr;
};

// The sender's window text when the parent got its last notification.
extern std::wstring text_at_last_notice;

// The brush the parent answers WM_CTLCOLORSTATIC and WM_CTLCOLORBTN with (none: 0).
extern HBRUSH parent_background;

}  // namespace pocket::testing
