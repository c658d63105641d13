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
#include <string>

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

// How a sender waits for its answer.
struct WaitForAnswer {
  int timeout_ms = -1;           // -1: for as long as the receiver lives
  bool answer_meanwhile = true;  // answer requests sent to this process while waiting
};

enum class Undelivered { kGone, kTimedOut };

// The receiver's answer, or why there is none.
struct Delivery {
  std::optional<int64_t> answer;
  Undelivered failure = Undelivered::kGone;
};

// Starts listening (once) and returns the socket to wait on; `handler`
// answers each request. -1 when the socket cannot be made, `failure` then
// naming it and why.
int ListenForMessages(RemoteHandler handler, std::string& failure);
// Closes this process's socket and removes its file, as the program ends.
void StopListening();
// Removes the socket file a process that died without ending left behind.
void RemoveSocketOf(int64_t pid);
// Answers every request waiting on the socket (the wait source's callback).
void AnswerPendingMessages();
// Delivers a request to the process owning `request.window`; for a send (and
// a foreground request) waits for the answer. No answer when that process is
// gone, does not listen, dies before answering, or `wait` runs out first.
Delivery Deliver(const RemoteRequest& request, WaitForAnswer wait = {});

}  // namespace pocket::process
