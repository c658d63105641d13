// Runs a function in a forked child with its own store connection, for tests
// of what other processes see and of processes killed half-way.
#pragma once
#include <sys/types.h>

#include <functional>

namespace pocket::testing {

// Forks; the child runs `body` and exits 0 (1 if it returns false). The
// parent's store connection is closed first: a forked connection must not be
// shared.
pid_t StartChild(const std::function<bool()>& body);
// Waits for the child: its exit code, or -signal when it was killed.
int WaitChild(pid_t child);

// A pipe the child writes one byte to when it reached a point of interest.
class Signal {
 public:
  Signal();
  ~Signal();
  void Raise();  // in the child
  bool Wait();   // in the parent: false if the child ended first
 private:
  int fds_[2] = {-1, -1};
};

}  // namespace pocket::testing
