// Named mutexes across the device's processes. Each name is a lock file
// under DIR/run/mutex; every process holding a handle to the name keeps a
// shared lock on it, so the name exists exactly while some live process has
// it open: the kernel drops the locks of a process that dies. A guard lock
// makes "is anybody holding it? then hold it" one step across processes.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <utility>

#include "kernel/device.h"
#include "kernel/handles.h"
#include "kernel/text.h"

namespace pocket::process {
namespace {
namespace fs = std::filesystem;

// Names held by this process and how many handles hold each: a name this
// process has open exists even though its own shared lock would not show it.
std::map<std::wstring, int>& HeldNames() {
  static std::map<std::wstring, int> names;
  return names;
}

class FileLock {
 public:
  explicit FileLock(const fs::path& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  bool Lock(int operation) { return flock(fd_, operation) == 0; }

 private:
  int fd_;
};

class MutexObject : public kernel::KernelObject {
 public:
  MutexObject(std::wstring name, std::unique_ptr<FileLock> lock, bool owned)
      : name_(std::move(name)), lock_(std::move(lock)), owned_(owned) {
    if (!name_.empty()) ++HeldNames()[name_];
  }
  ~MutexObject() override {
    if (!name_.empty() && --HeldNames()[name_] == 0) HeldNames().erase(name_);
  }
  // Ownership is kept per handle: the programs only test a name's existence.
  bool Release() { return std::exchange(owned_, false); }

 private:
  std::wstring name_;
  std::unique_ptr<FileLock> lock_;
  bool owned_;
};

fs::path LockFolder() { return device::Root().value_or(fs::path()) / "run" / "mutex"; }

std::string FileName(std::wstring_view name) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : text::ToUtf8(name)) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace
}  // namespace pocket::process

using namespace pocket::process;

extern "C" HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return pocket::kernel::AddHandle(std::make_unique<MutexObject>(L"", nullptr, initialOwner != FALSE));
  }
  std::error_code ec;
  fs::create_directories(LockFolder(), ec);
  FileLock guard(LockFolder() / ".guard");
  auto lock = std::make_unique<FileLock>(LockFolder() / FileName(name));
  if (!guard.ok() || !lock->ok() || !guard.Lock(LOCK_EX)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  bool exists = HeldNames().contains(name) || !lock->Lock(LOCK_EX | LOCK_NB);
  // Nobody else can look between these two steps: they hold the guard.
  lock->Lock(LOCK_SH);
  HANDLE handle = pocket::kernel::AddHandle(std::make_unique<MutexObject>(name, std::move(lock), initialOwner && !exists));
  SetLastError(exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

extern "C" BOOL ReleaseMutex(HANDLE mutex) {
  auto* object = pocket::kernel::FromHandle<MutexObject>(mutex);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!object->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
