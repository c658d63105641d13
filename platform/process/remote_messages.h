// Messages to windows of other processes. Each process with top-level
// windows listens on a Unix socket DIR/run/msg/PID.sock; a message is one
// connection: the request, then (for a sent message) the answer. The
// receiving side hands requests to its window system from its message
// loop's wait; a sender waiting for an answer keeps answering requests
// sent to it, so two processes sending to each other do not deadlock.
// Parameters travel as numbers: pointers mean nothing in another process.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace pocket::process {

enum class RemoteKind : uint32_t { kSend = 1, kPost = 2, kForeground = 3 };

struct RemoteRequest {
  RemoteKind kind = RemoteKind::kSend;
  uint64_t window = 0;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

using RemoteHandler = std::function<int64_t(const RemoteRequest&)>;

// Starts listening (once) and returns the socket to wait on; `handler`
// answers each request. -1 when the socket cannot be made.
int ListenForMessages(RemoteHandler handler);
// Answers every request waiting on the socket (the wait source's callback).
void AnswerPendingMessages();
// Delivers a request to the process owning `request.window`; for a send (and
// a foreground request) waits for the answer. nullopt when that process is
// gone or does not listen.
std::optional<int64_t> Deliver(const RemoteRequest& request);

}  // namespace pocket::process
