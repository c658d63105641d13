/*
 * Implements the recording parent window and the input helpers. Proc finds its Recorder through
 * GWLP_USERDATA and appends each WM_NOTIFY, WM_COMMAND and scroll message to heard. Tap, Drag and
 * Key feed the device's input and pump after each step, so controls handle every event before the
 * next one arrives.
 */
#include "recorder.h"

#include <commctrl.h>

#include "user/input.h"

namespace pocket::testing {

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  return out << "{0x" << std::hex << heard.message << std::dec << ", " << heard.code << ", " << heard.a << ", "
             << heard.b << "}";
}

Recorder::Recorder() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &Recorder::Proc;
  window_class.lpszClassName = L"RECORDER";
  RegisterClassW(&window_class);
  // The window covers y 26 to 294 and is 240 wide, and the menu bar test's expected coordinates
  // rest on that.
  window_ = CreateWindowExW(0, L"RECORDER", L"Recorder", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr,
                            nullptr);
  // Set after creation, so messages sent while the window is being made go to DefWindowProcW
  // through the null check in Proc.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Recorder::~Recorder() {
  // Cleared before DestroyWindow so that messages sent during destruction don't reach a Recorder
  // being torn down.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK Recorder::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* recorder = reinterpret_cast<Recorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!recorder) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      Heard heard{WM_NOTIFY, static_cast<int>(header->code)};
      if (header->code == UDN_DELTAPOS) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        heard.a = change->iPos;
        heard.b = change->iDelta;
      }
      recorder->heard.push_back(heard);
      // The value set by Answer goes back to the control, so a test can refuse a change.
      return recorder->answer_;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The position sits in HIWORD and is read as a signed 16-bit value, so negative positions
      // come out negative.
      recorder->heard.push_back({message, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam))});
      return 0;
    case WM_COMMAND:
      recorder->heard.push_back({message, HIWORD(wParam), LOWORD(wParam)});
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND Child(HWND parent, const wchar_t* class_name, DWORD style, RECT rect, int id, const wchar_t* text) {
  // The child's id travels in the HMENU argument, the usual way child control ids are given.
  return CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void Pump() {
  MSG message;
  // Drains only what is queued now and then returns; it never waits for more.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

static POINT ToScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

void Tap(HWND window, POINT client) {
  const POINT at = ToScreen(window, client);
  // Down and up are pumped separately so the control handles the press before the release.
  user::StylusDown(at);
  Pump();
  user::StylusUp(at);
  Pump();
}

void Drag(HWND window, POINT from, POINT to) {
  user::StylusDown(ToScreen(window, from));
  Pump();
  user::StylusMove(ToScreen(window, to));
  Pump();
  // The release happens at the drag's end point, so a thumb ends where it was dragged.
  user::StylusUp(ToScreen(window, to));
  Pump();
}

void Key(HWND focus, UINT vk) {
  SetFocus(focus);
  user::KeyDown(vk);
  Pump();
  user::KeyUp(vk);
  Pump();
}

std::wstring TextOf(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

}  // namespace pocket::testing
