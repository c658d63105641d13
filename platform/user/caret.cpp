// The caret calls. A caret starts hidden; hiding counts, so each HideCaret
// needs its ShowCaret. A destroyed owner takes its caret with it. A showing
// caret blinks by the device clock: on for one blink time, off for the next,
// starting on whenever it is shown, made or moved.
#include "user/caret.h"

#include "kernel/clock.h"
#include "user/window.h"

namespace pocket::user {
namespace {

constexpr UINT kDefaultBlinkTime = 500;

struct Caret {
  HWND owner = nullptr;
  SIZE size{};
  POINT pos{};
  int hidden = 0;     // HideCaret calls not yet undone by ShowCaret; 0 shows it
  bool drawn = false; // its rectangle is inverted on the screen
  bool lifted = false;
  int64_t blink_from = 0;  // device time its present blink cycle began
};
Caret caret;
UINT blink_time = kDefaultBlinkTime;

bool Exists() {
  if (caret.owner && !FromHandle(caret.owner)) caret = Caret{};
  return caret.owner != nullptr;
}

void Invert() {
  const HDC dc = GetDC(caret.owner);
  const RECT box{caret.pos.x, caret.pos.y, caret.pos.x + caret.size.cx, caret.pos.y + caret.size.cy};
  InvertRect(dc, &box);
  ReleaseDC(caret.owner, dc);
  caret.drawn = !caret.drawn;
}

bool Showing() { return caret.hidden == 0 && !caret.lifted; }

bool BlinkOn() { return (pocket::clock::NowMs() - caret.blink_from) / blink_time % 2 == 0; }

// Draws or takes off the caret so the screen matches its state and the clock.
void Sync() {
  const bool wanted = Showing() && BlinkOn();
  if (wanted != caret.drawn) Invert();
}

void RestartBlink() { caret.blink_from = pocket::clock::NowMs(); }

bool Owns(HWND window) { return Exists() && (!window || window == caret.owner); }

}  // namespace

void LiftCaret(HWND painting) {
  if (!Owns(painting) || painting == nullptr) return;
  caret.lifted = true;
  Sync();
}

void BlinkCaret() {
  if (Exists()) Sync();
}

std::optional<int64_t> NextCaretBlink() {
  if (!Exists() || !Showing()) return std::nullopt;
  const int64_t cycles = (pocket::clock::NowMs() - caret.blink_from) / blink_time;
  return caret.blink_from + (cycles + 1) * blink_time;
}

void RestoreCaret(HWND painting) {
  if (!Owns(painting) || painting == nullptr) return;
  caret.lifted = false;
  Sync();
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
  if (!FromHandle(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DestroyCaret();
  caret.owner = window;
  caret.size = {width > 0 ? width : GetSystemMetrics(SM_CXBORDER), height > 0 ? height : GetSystemMetrics(SM_CYBORDER)};
  caret.hidden = 1;
  RestartBlink();
  return TRUE;
}

extern "C" BOOL DestroyCaret(void) {
  if (!Exists()) return FALSE;
  caret.hidden = 1;
  Sync();
  caret = Caret{};
  return TRUE;
}

extern "C" BOOL HideCaret(HWND window) {
  if (!Owns(window)) return FALSE;
  ++caret.hidden;
  Sync();
  return TRUE;
}

extern "C" BOOL ShowCaret(HWND window) {
  if (!Owns(window) || caret.hidden == 0) return FALSE;
  if (--caret.hidden == 0) RestartBlink();
  Sync();
  return TRUE;
}

extern "C" BOOL SetCaretPos(int x, int y) {
  if (!Exists()) return FALSE;
  if (caret.drawn) Invert();
  caret.pos = {x, y};
  RestartBlink();
  Sync();
  return TRUE;
}

extern "C" BOOL GetCaretPos(LPPOINT point) {
  if (!point || !Exists()) return FALSE;
  *point = caret.pos;
  return TRUE;
}

extern "C" UINT GetCaretBlinkTime(void) { return blink_time; }

// The blink time is this process's own. A time of 0 would never turn the
// caret over, so it is refused.
extern "C" BOOL SetCaretBlinkTime(UINT milliseconds) {
  if (milliseconds == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  blink_time = milliseconds;
  BlinkCaret();
  return TRUE;
}
