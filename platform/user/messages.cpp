// Sent and posted messages and the retrieval order of the queue.
#include "user/messages.h"
#include "user/remote.h"

#include <deque>

#include "user/caret.h"
#include "user/focus.h"
#include "user/message_loop.h"
#include "user/paint.h"
#include "user/timers.h"
#include "user/window.h"

namespace pocket::user {
namespace {

// Quit is a flag rather than a queued message, so it is retrieved only after all matching posted
// messages.
struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quit_code = 0;
  MSG last{};  // the last message retrieved (GetMessagePos, GetMessageTime)
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// 0 and 0 mean every message, as in GetMessage's filter.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// The retrieval order is matching posted messages, then WM_QUIT, then WM_PAINT, then due timers.
// Paint and timer messages are made on demand, never stored; for example, a posted WM_CLOSE comes
// before a pending paint.
bool FindMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = TheQueue();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if ((filter && it->hwnd != filter) || !InRange(it->message, first, last)) continue;
    *message = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  // WM_QUIT ignores both the window filter and the message range.
  if (q.quit) {
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, GetTickCount(), q.last.pt};
    if (remove) q.quit = false;
    return true;
  }
  if (InRange(WM_PAINT, first, last))
    if (HWND h = WindowToPaint(filter)) {
      *message = MSG{h, WM_PAINT, 0, 0, GetTickCount(), q.last.pt};
      // Paint is not removed even when removing; it stops coming only once DispatchMessageW
      // validates the window.
      return true;
    }
  if (InRange(WM_TIMER, first, last) && TakeDueTimer(filter, remove, message)) {
    message->time = GetTickCount();
    message->pt = q.last.pt;
    return true;
  }
  return false;
}

}  // namespace

bool NextMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove) {
  BlinkCaret();
  if (!FindMessage(message, filter, first, last, remove)) return false;
  // Only removed messages become the last message and update the key state, so peeking without
  // PM_REMOVE changes neither GetKeyState nor GetMessagePos.
  if (remove) {
    TheQueue().last = *message;
    TrackKeyState(*message);
  }
  return true;
}

bool HasMessage() {
  MSG m{};
  return FindMessage(&m, nullptr, 0, 0, false);
}

// Puts the message at the head of the queue, ahead of input posted earlier.
void PostToFront(const MSG& message) { TheQueue().posted.push_front(message); }

}  // namespace pocket::user

using namespace pocket::user;

extern "C" LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

extern "C" LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = FromHandle(window);
  // A local window's procedure is called directly on this thread, bypassing the queue; only
  // foreign windows go through the remote side.
  if (!w && remote::IsForeign(window)) return remote::Send(window, message, wParam, lParam);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CallWindowProcW(w->proc, window, message, wParam, lParam);
}

// A window of this process answers at once, whatever the flags; only a
// receiver in another process can keep a sender waiting.
extern "C" LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                       UINT timeout, PDWORD_PTR result) {
  const Window* w = FromHandle(window);
  if (!w && remote::IsForeign(window))
    return remote::SendTimeout(window, message, wParam, lParam, flags, timeout, result);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const LRESULT answer = CallWindowProcW(w->proc, window, message, wParam, lParam);
  if (result) *result = static_cast<DWORD_PTR>(answer);
  return TRUE;
}

extern "C" BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is queued as a thread message; DispatchMessageW later drops it unless it is a
  // timer with a callback.
  if (window && !FromHandle(window) && remote::IsForeign(window)) return remote::Post(window, message, wParam, lParam);
  if (window && !FromHandle(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Queue& q = TheQueue();
  // Stamped with the current tick and the point of the last retrieved message.
  q.posted.push_back(MSG{window, message, wParam, lParam, GetTickCount(), q.last.pt});
  return TRUE;
}

// Only sets the flag, so repeated calls leave one WM_QUIT carrying the last code.
extern "C" void PostQuitMessage(int exitCode) {
  TheQueue().quit = true;
  TheQueue().quit_code = exitCode;
}

// An unknown filter window answers -1; otherwise this waits until a message arrives and answers 0
// only for WM_QUIT.
extern "C" BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
  if (window && !FromHandle(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  while (!NextMessage(msg, window, first, last, true)) WaitForMessage();
  return msg->message != WM_QUIT;
}

extern "C" BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  // Runs ready wait-source callbacks first, without waiting, so that anything they post can be
  // found.
  PollWaitSources();
  return NextMessage(msg, window, first, last, (remove & PM_REMOVE) != 0);
}

extern "C" BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  WCHAR ch = 0;
  // Ctrl with a letter gives a control code: Ctrl+C gives 'C'-'A'+1 = 3. Without Shift letters
  // come out lowercase.
  if (vk >= 'A' && vk <= 'Z')
    ch = control ? static_cast<WCHAR>(vk - 'A' + 1) : static_cast<WCHAR>(shift ? vk : vk - 'A' + 'a');
  else if (vk >= '0' && vk <= '9')
    ch = static_cast<WCHAR>(vk);
  else if (vk == VK_SPACE)
    ch = L' ';
  else if (vk == VK_RETURN)
    ch = L'\r';
  else if (vk == VK_ESCAPE)
    ch = 0x1B;
  else if (vk == VK_BACK)
    ch = L'\b';
  else if (vk == VK_TAB)
    ch = L'\t';
  if (!ch) return FALSE;
  // The character comes next, before input posted after the key.
  PostToFront(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

extern "C" LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback in lParam calls that procedure directly instead of the window
  // procedure, passing the current tick.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  const Window* w = FromHandle(msg->hwnd);
  if (!w) return 0;
  const LRESULT result = CallWindowProcW(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A window procedure that ignores WM_PAINT must not be asked again forever.
  if (msg->message == WM_PAINT)
    if (Window* painted = FromHandle(msg->hwnd)) Validate(*painted);
  return result;
}

extern "C" DWORD GetMessagePos(void) {
  // MAKELONG keeps 16 bits of each coordinate; GET_X_LPARAM restores negative values by sign
  // extension.
  const POINT pt = TheQueue().last.pt;
  return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}

extern "C" LONG GetMessageTime(void) { return static_cast<LONG>(TheQueue().last.time); }

namespace pocket::user {
// Appends without checking the handle, unlike PostMessageW.
void PostInput(const MSG& message) { TheQueue().posted.push_back(message); }
}  // namespace pocket::user
