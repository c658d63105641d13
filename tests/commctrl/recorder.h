// A parent window that records what its controls tell it, answers
// notifications as a test asks, and helpers to tap and press keys through
// the device's one input path.
#pragma once
#include <windows.h>

#include <ostream>
#include <vector>

namespace pocket::testing {

// One message a control sent its parent: WM_NOTIFY with its code, WM_COMMAND
// with its notification code, or a scroll message with its scroll code; `a`
// and `b` carry what the kind of message tells (see Recorder).
struct Heard {
  UINT message;
  int code;
  int a = 0;
  int b = 0;
  bool operator==(const Heard&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Heard& heard);

class Recorder {
 public:
  Recorder();
  ~Recorder();
  HWND window() const { return window_; }
  // WM_NOTIFY answers: non-zero refuses UDN_DELTAPOS and TCN_SELCHANGING.
  void Answer(LRESULT answer) { answer_ = answer; }
  // UDN_DELTAPOS: a = iPos, b = iDelta. WM_VSCROLL/WM_HSCROLL: code = scroll
  // code, a = position in the high word. WM_COMMAND: code = notification, a = id.
  std::vector<Heard> heard;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
  LRESULT answer_ = 0;
};

HWND Child(HWND parent, const wchar_t* class_name, DWORD style, RECT rect, int id, const wchar_t* text = L"");
// Handles everything queued, painting included.
void Pump();
// A stylus tap at a point of `window`'s client area.
void Tap(HWND window, POINT client);
void Drag(HWND window, POINT from, POINT to);
void Key(HWND focus, UINT vk);
std::wstring TextOf(HWND window);

}  // namespace pocket::testing
