/*
 * Carries requests between processes over Unix stream sockets, one connection per request.
 * ListenForMessages makes this process's non-blocking listening socket. Its descriptor and handler
 * live in one static Listener, which AnswerPendingMessages, StopListening and Deliver all share.
 * AnswerPendingMessages accepts connections until none is left; for each it reads one fixed-size
 * RemoteRequest and writes back the handler's 64-bit result. Deliver connects to the socket of the
 * process owning the window, writes the request and polls for the answer, answering incoming
 * requests through the same listener meanwhile.
 */
#include "remote_messages.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "kernel/device.h"
#include "window_table.h"

namespace pocket::process {
namespace {
namespace fs = std::filesystem;

// Set by ListenForMessages and used by Answer and Deliver; an fd of -1 means this process is not
// listening.
struct Listener {
  int fd = -1;
  RemoteHandler handler;
};
Listener& TheListener() {
  static Listener listener;
  return listener;
}

// One socket file per pid under the device root's run/msg; with no device root the path is
// relative, run/msg/PID.sock.
fs::path SocketPath(int64_t pid) {
  return device::Root().value_or(fs::path()) / "run" / "msg" / (std::to_string(pid) + ".sock");
}

// Fails when the path and its terminating zero would not fit in sun_path; the memcpy copies size+1
// bytes, the zero included, into the cleared address.
bool Address(int64_t pid, sockaddr_un& address) {
  std::string path = SocketPath(pid).string();
  if (path.size() >= sizeof address.sun_path) return false;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Moves all `size` bytes with `transfer` (read or write), going on after
// interruptions and short transfers.
template <typename Byte, typename Transfer>
bool TransferAll(Transfer transfer, int fd, Byte* bytes, size_t size) {
  // A zero return (end of stream, or nothing written) counts as failure, so a peer that closes
  // mid-message ends the transfer instead of being waited on.
  while (size > 0) {
    ssize_t n = transfer(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A sender that gave up has closed its end: answering it late must fail
// quietly, not end this process with SIGPIPE.
ssize_t SendQuietly(int fd, const char* bytes, size_t size) { return send(fd, bytes, size, MSG_NOSIGNAL); }

bool WriteAll(int fd, const void* data, size_t size) {
  return TransferAll(SendQuietly, fd, static_cast<const char*>(data), size);
}

bool ReadAll(int fd, void* data, size_t size) { return TransferAll(read, fd, static_cast<char*>(data), size); }

// A short or failed read closes the connection without calling the handler, so the sender's
// ReadAll sees end of stream and gets no answer.
void Answer(int connection) {
  RemoteRequest request;
  if (ReadAll(connection, &request, sizeof request)) {
    // A post is queued before the sender goes on; it only needs to know that.
    int64_t result = TheListener().handler(request);
    WriteAll(connection, &result, sizeof result);
  }
  close(connection);
}

// Closes the descriptor on every return path of Deliver; a failed socket() leaves -1, which is not
// closed.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// The handler is replaced on every call, even when already listening; only the first successful
// call makes the socket, and later calls return the same descriptor.
int ListenForMessages(RemoteHandler handler, std::string& failure) {
  Listener& listener = TheListener();
  listener.handler = std::move(handler);
  if (listener.fd >= 0) return listener.fd;
  const fs::path path = SocketPath(getpid());
  sockaddr_un address;
  if (!Address(getpid(), address)) {
    failure = path.string() + ": the path is too long for a socket";
    return -1;
  }
  std::error_code ec;
  // Errors are ignored here; a missing folder shows up as bind's failure below.
  fs::create_directories(path.parent_path(), ec);
  unlink(address.sun_path);  // left by an earlier process with this pid
  // Non-blocking, so the accept loop in AnswerPendingMessages ends once the backlog is empty
  // instead of blocking.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    failure = path.string() + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return -1;
  }
  listener.fd = fd;
  return fd;
}

void StopListening() {
  Listener& listener = TheListener();
  if (listener.fd < 0) return;
  close(listener.fd);
  listener.fd = -1;
  RemoveSocketOf(getpid());
}

void RemoveSocketOf(int64_t pid) {
  std::error_code ec;
  fs::remove(SocketPath(pid), ec);
}

void AnswerPendingMessages() {
  Listener& listener = TheListener();
  if (listener.fd < 0) return;
  for (;;) {
    // Each connection is answered completely before the next is accepted; any accept failure,
    // including an empty backlog on the non-blocking listener, ends the loop.
    int connection = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    Answer(connection);
  }
}

Delivery Deliver(const RemoteRequest& request, WaitForAnswer wait) {
  sockaddr_un address;
  // The owner pid is the handle's high 32 bits; an address that cannot be built gives the default
  // Delivery: no answer, kGone.
  if (!Address(OwnerPid(request.window), address)) return {};
  Connection connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.fd() < 0 || connect(connection.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      !WriteAll(connection.fd(), &request, sizeof request))
    return {};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.timeout_ms);
  // Wait for the answer, answering what is sent to this process meanwhile
  // unless asked not to. A receiver that dies closes the connection: no answer.
  for (;;) {
    int timeout = -1;
    if (wait.timeout_ms >= 0) {
      // Rounded up, so 0.4 ms left becomes a 1 ms poll rather than 0; once nothing is left the
      // result is kTimedOut.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return {std::nullopt, Undelivered::kTimedOut};
      timeout = static_cast<int>(left.count());
    }
    pollfd fds[2] = {{connection.fd(), POLLIN, 0}, {TheListener().fd, POLLIN, 0}};
    // Only the first `count` entries go to poll, so the listener is watched only when this process
    // listens and the caller allows it.
    const int count = wait.answer_meanwhile && TheListener().fd >= 0 ? 2 : 1;
    const int ready = poll(fds, count, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    // Incoming requests are answered before the own connection is checked, so a receiver that is
    // itself sending here can finish and then answer.
    if (count == 2 && (fds[1].revents & POLLIN)) AnswerPendingMessages();
    // Hang-up and error also end the wait; ReadAll then fails and the delivery counts as kGone.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      int64_t result = 0;
      if (!ReadAll(connection.fd(), &result, sizeof result)) return {};
      return {result};
    }
  }
}

}  // namespace pocket::process
