/*
 * Reads a named file whole into memory under a byte limit, refusing directories, devices and
 * sockets, and pipes when the caller asks. The kind and the stated size are checked on the opened
 * descriptor; the limit is checked again while reading, since a pipe states no size and a file can
 * grow after fstat.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pocket::input {

// Expects `why` to be empty on entry, since any text in it afterwards is read as failure.
std::optional<std::string> ReadBounded(const std::string& path, size_t limit, Accept accept, std::string& why) {
  // Non-blocking only for the open, so that a device or a FIFO without a
  // writer cannot hold it; the kind is checked on what was opened.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  fstat(fd, &info);
  bool pipe = S_ISFIFO(info.st_mode);
  if (S_ISDIR(info.st_mode)) {
    why = "is a directory";
  } else if (!S_ISREG(info.st_mode) && !pipe) {
    why = "is a device or a socket, not a file";
  } else if (pipe && accept == Accept::kFilesOnly) {
    why = "is a pipe; only a regular file is accepted here";
  } else if (static_cast<size_t>(info.st_size) > limit) {
    why = "is larger than the limit of " + std::to_string(limit) + " bytes";
  }
  if (!why.empty()) {
    close(fd);
    return std::nullopt;
  }
  // Blocking is restored so that reads from a pipe wait for its writer instead of failing with
  // EAGAIN.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    // With a 1 MiB limit, a pipe that delivers more stops at the first chunk that would cross it,
    // and nothing is returned.
    if (bytes.size() + static_cast<size_t>(got) > limit) {
      why = "is larger than the limit of " + std::to_string(limit) + " bytes";
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (!why.empty()) return std::nullopt;
  return bytes;
}

}  // namespace pocket::input
