/*
 * Carries window messages and foreground changes between processes through the process transport
 * and the device-wide window table. Outgoing calls journal the message with the target's class and
 * title, then hand a request to process::Deliver and turn a missing answer into a last error.
 * Incoming requests reach Answer, which runs them on this UI thread. Publish writes this process's
 * top-level windows to the table and opens the listening channel the first time there is any
 * window to publish.
 */
#include "user/remote.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/journal.h"
#include "kernel/text.h"
#include "process/remote_messages.h"
#include "process/window_table.h"
#include "user/message_loop.h"
#include "user/window.h"

namespace pocket::user::remote {
namespace {

// Handles travel as 64-bit numbers, and both conversions keep their bits unchanged.
uint64_t Number(HWND window) { return reinterpret_cast<uint64_t>(window); }
HWND Handle(uint64_t number) { return reinterpret_cast<HWND>(number); }

// What another process asks of this one, done on this UI thread.
int64_t Answer(const process::RemoteRequest& request) {
  HWND window = Handle(request.window);
  switch (request.kind) {
    case process::RemoteKind::kSend:
      return SendMessageW(window, request.message, request.wParam, request.lParam);
    case process::RemoteKind::kPost:
      return PostMessageW(window, request.message, request.wParam, request.lParam);
    case process::RemoteKind::kForeground:
      return SetForegroundWindow(window);
  }
  // Reached only for a kind outside the three handled above.
  return 0;
}

std::optional<int64_t> Deliver(process::RemoteKind kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               process::WaitForAnswer wait = {}) {
  // Send, Post and SetForeground leave the wait at its default.
  process::Delivery delivery = process::Deliver({kind, Number(window), message, wParam, lParam}, wait);
  if (!delivery.answer)
    SetLastError(delivery.failure == process::Undelivered::kTimedOut ? ERROR_TIMEOUT : ERROR_INVALID_WINDOW_HANDLE);
  return delivery.answer;
}

// A receiver that has not answered for this long counts as hung.
constexpr int kHungAfterMs = 5000;

// The wait a SendMessageTimeoutW caller asked for, in flags and milliseconds.
process::WaitForAnswer WaitFor(UINT flags, UINT timeout) {
  // Capping at INT32_MAX keeps the cast to int from going negative; e.g. 0xFFFFFFFF becomes
  // 2147483647.
  int ms = static_cast<int>(std::min<UINT>(timeout, INT32_MAX));
  // SMTO_ABORTIFHUNG caps the wait at 5000 ms and SMTO_NOTIMEOUTIFNOTHUNG raises it to at least
  // 5000 ms, so with both the wait is exactly 5000 ms; e.g. a timeout of 100 with
  // SMTO_NOTIMEOUTIFNOTHUNG alone becomes 5000.
  if (flags & SMTO_ABORTIFHUNG) ms = std::min(ms, kHungAfterMs);
  if (flags & SMTO_NOTIMEOUTIFNOTHUNG) ms = std::max(ms, kHungAfterMs);
  return {ms, !(flags & SMTO_BLOCK)};
}

void Journal(const char* event, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window missing from the table is journalled with an empty class and title.
  std::optional<process::WindowRow> row = process::WindowRowOf(Number(window));
  journal::Record(event, {{"to_class", row ? text::ToUtf8(row->className) : ""},
                          {"to_title", row ? text::ToUtf8(row->title) : ""},
                          {"message", message},
                          {"wparam", wParam},
                          {"lparam", lParam}});
}

}  // namespace

bool IsForeign(HWND window) {
  uint64_t number = Number(window);
  // A null handle is never foreign.
  return number != 0 && process::OwnerPid(number) != getpid();
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Journal("message.send", window, message, wParam, lParam);
  // A failed delivery yields 0.
  return Deliver(process::RemoteKind::kSend, window, message, wParam, lParam).value_or(0);
}

LRESULT SendTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                    PDWORD_PTR result) {
  Journal("message.send", window, message, wParam, lParam);
  std::optional<int64_t> answer =
      Deliver(process::RemoteKind::kSend, window, message, wParam, lParam, WaitFor(flags, timeout));
  // The result is set to 0 when no answer came.
  if (result) *result = answer ? static_cast<DWORD_PTR>(*answer) : 0;
  return answer ? TRUE : 0;
}

BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Journal("message.post", window, message, wParam, lParam);
  return Deliver(process::RemoteKind::kPost, window, message, wParam, lParam).value_or(FALSE) != 0;
}

HWND Find(LPCWSTR className, LPCWSTR windowName) {
  // A class atom means nothing in another process.
  if (className && IS_INTRESOURCE(className)) return nullptr;
  // A null name becomes nullopt rather than an empty string.
  auto wanted = [](LPCWSTR name) { return name ? std::optional<std::wstring>(name) : std::nullopt; };
  std::optional<process::WindowRow> row = process::FindWindowRow(wanted(className), wanted(windowName));
  return row ? Handle(row->handle) : nullptr;
}

BOOL SetForeground(HWND window) {
  // The owned-windows bit travels in the handle the other process receives.
  return Deliver(process::RemoteKind::kForeground, window, 0, 0, 0).value_or(FALSE) != 0;
}

HWND Foreground() { return Handle(process::ForegroundWindow()); }

void Activated(HWND window) {
  const Window* w = FromHandle(window);
  // Unknown handles and child windows are ignored, so only top-level windows become foreground.
  if (!w || w->child()) return;
  // Publishing first makes the table hold this window's current row before it is marked
  // foreground.
  Publish();
  // A window that is already foreground gets no new journal entry.
  if (process::ForegroundWindow() == Number(window)) return;
  process::SetForegroundWindowRow(Number(window));
  journal::Record("window.foreground", {{"class", text::ToUtf8(w->window_class->name)}, {"title", text::ToUtf8(w->text)}});
}

void Publish() {
  std::vector<process::WindowRow> rows;
  for (HWND top : TopLevels()) {
    const Window* w = FromHandle(top);
    // Windows being destroyed are left out of the table.
    if (!w || w->destroying) continue;
    rows.push_back({Number(top), w->window_class->name, w->text, Number(w->owner), w->visible()});
  }
  // No channel is opened until there is a top-level window, and the static flag opens it only once
  // per process.
  if (!rows.empty()) {
    static bool listening = false;
    if (!listening) {
      std::string failure;
      int fd = process::ListenForMessages(Answer, failure);
      if (fd < 0) {
        // Windows no other program can reach: nothing could close them, and
        // a wait for input would never end. The program fails at once.
        std::fprintf(stderr, "pocket: %s cannot receive messages from other programs: %s\n",
                     journal::ProgramName().c_str(), failure.c_str());
        journal::Record("message.channel", {{"failure", failure}});
        std::exit(1);
      }
      // AddWaitSource ties AnswerPendingMessages to the descriptor.
      AddWaitSource(fd, process::AnswerPendingMessages);
      listening = true;
    }
  }
  // The table is written on every call, even when there are no rows.
  process::PublishWindows(rows);
}

}  // namespace pocket::user::remote
