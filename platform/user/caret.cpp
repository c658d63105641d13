// The caret calls. A caret starts hidden; hiding counts, so each HideCaret
// needs its ShowCaret. A destroyed owner takes its caret with it.
#include "user/caret.h"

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

// Draws or takes off the caret so the screen matches its state.
void Sync() {
  const bool wanted = caret.hidden == 0 && !caret.lifted;
  if (wanted != caret.drawn) Invert();
}

bool Owns(HWND window) { return Exists() && (!window || window == caret.owner); }

}  // namespace

void LiftCaret(HWND painting) {
  if (!Owns(painting) || painting == nullptr) return;
  caret.lifted = true;
  Sync();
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
  --caret.hidden;
  Sync();
  return TRUE;
}

extern "C" BOOL SetCaretPos(int x, int y) {
  if (!Exists()) return FALSE;
  const bool drawn = caret.drawn;
  if (drawn) Invert();
  caret.pos = {x, y};
  if (drawn) Invert();
  return TRUE;
}

extern "C" BOOL GetCaretPos(LPPOINT point) {
  if (!point || !Exists()) return FALSE;
  *point = caret.pos;
  return TRUE;
}

extern "C" UINT GetCaretBlinkTime(void) { return blink_time; }

extern "C" BOOL SetCaretBlinkTime(UINT milliseconds) {
  blink_time = milliseconds;
  return TRUE;
}
