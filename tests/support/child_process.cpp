#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include "store/store.h"

namespace pocket::testing {

pid_t StartChild(const std::function<bool()>& body) {
  store::Close();
  pid_t child = fork();
  if (child == 0) _exit(body() ? 0 : 1);
  return child;
}

int WaitChild(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

Signal::Signal() {
  if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
}

Signal::~Signal() {
  close(fds_[0]);
  close(fds_[1]);
}

void Signal::Raise() {
  char byte = 1;
  [[maybe_unused]] ssize_t written = write(fds_[1], &byte, 1);
}

bool Signal::Wait() {
  // The parent's copy of the write end would keep read() from ever seeing
  // the child's end of file.
  close(fds_[1]);
  fds_[1] = -1;
  char byte = 0;
  return read(fds_[0], &byte, 1) == 1;
}

}  // namespace pocket::testing
