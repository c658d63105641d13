/*
 * Implements the ControlTest fixture. SetUp creates a visible "RECORDER" parent window whose
 * procedure appends every WM_COMMAND to a file-level list and stores the sender's window text at
 * that moment. Make creates controls on that parent. The input helpers feed stylus and key events
 * through the user input functions and then pump the queue, so the controls have reacted before
 * the helper returns. Tests read and clear the record with Taken or TakenWithout.
 */
#include "control_harness.h"

#include <algorithm>
#include <ostream>

#include "user/input.h"

namespace pocket::testing {

// While null, colour messages fall through to DefWindowProcW.
HBRUSH parent_background = nullptr;
std::wstring text_at_last_notice;

namespace {

// The notifications since the last Taken, in arrival order.
std::vector<Command> recorded;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // The id is the low word. The code passes through short, so a high word above 0x7FFF is
      // recorded as a negative int.
      recorded.push_back({LOWORD(wparam), static_cast<short>(HIWORD(wparam))});
      // lparam is the notifying control. The string is first sized to its length plus one for the
      // terminator, then shrunk to the count GetWindowTextW copied, which excludes the terminator.
      text_at_last_notice.resize(static_cast<size_t>(GetWindowTextLengthW(reinterpret_cast<HWND>(lparam))) + 1);
      text_at_last_notice.resize(static_cast<size_t>(GetWindowTextW(
          reinterpret_cast<HWND>(lparam), text_at_last_notice.data(), static_cast<int>(text_at_last_notice.size()))));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Returning a brush answers the colour message; without one, the default handling applies.
      if (parent_background) return reinterpret_cast<LRESULT>(parent_background);
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void PrintTo(const Command& command, std::ostream* out) {
  *out << "{" << command.id << ", " << command.code << "}";
}

void ControlTest::SetUp() {
  DeviceTest::SetUp();
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = L"RECORDER";
  RegisterClassW(&wc);
  parent_ = CreateWindowExW(0, L"RECORDER", L"Controls", WS_VISIBLE | WS_CLIPCHILDREN, 0, 26, 240, 294, nullptr,
                            nullptr, nullptr, nullptr);
  ASSERT_NE(parent_, nullptr);
  // The parent's creation messages are run before the record is cleared, so no test sees them.
  Pump();
  recorded.clear();
}

void ControlTest::TearDown() {
  DestroyWindow(parent_);
  DeviceTest::TearDown();
}

// WS_CHILD and WS_VISIBLE are always added. The rect's right and bottom are turned into a width
// and a height, and the id travels as the HMENU. EXPECT rather than ASSERT lets the test go on,
// with a null handle.
HWND ControlTest::Make(LPCWSTR window_class, LPCWSTR text, DWORD style, RECT rect, int id) {
  const HWND control = CreateWindowExW(0, window_class, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                       rect.right - rect.left, rect.bottom - rect.top, parent_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  EXPECT_NE(control, nullptr);
  Pump();
  return control;
}

void ControlTest::Pump() {
  MSG msg;
  // Returns as soon as the queue is empty; it never waits for input.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A drag that starts and ends on one point: down and up with no move.
void ControlTest::Tap(HWND window, POINT client) { Drag(window, client, client); }

// If LB_GETITEMRECT fails, item stays all zero and the result is {0, 0}.
POINT ControlTest::CentreOf(HWND list, int index) {
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

// The stylus functions take screen points, so both client points are converted first. The queue is
// pumped after each event, and a move is sent only when the points differ.
void ControlTest::Drag(HWND window, POINT from, POINT to) {
  ClientToScreen(window, &from);
  ClientToScreen(window, &to);
  user::StylusDown(from);
  Pump();
  if (to.x != from.x || to.y != from.y) {
    user::StylusMove(to);
    Pump();
  }
  user::StylusUp(to);
  Pump();
}

// Down and up are queued together and run in one pump.
void ControlTest::Press(UINT key) {
  user::KeyDown(key);
  user::KeyUp(key);
  Pump();
}

void ControlTest::Type(const std::wstring& text) {
  for (wchar_t c : text) user::Char(c);
  Pump();
}

// The swap leaves the record empty for the next call.
std::vector<Command> ControlTest::Taken() {
  std::vector<Command> taken;
  taken.swap(recorded);
  return taken;
}

std::vector<Command> ControlTest::TakenWithout(std::initializer_list<int> codes) {
  std::vector<Command> kept;
  for (const Command& command : Taken())
    if (std::find(codes.begin(), codes.end(), command.code) == codes.end()) kept.push_back(command);
  return kept;
}

}  // namespace pocket::testing
