// Files of the device's file system: device paths mapped into DIR/fs, never
// out of it. Creating and deleting files are journalled (file.write once a
// written file is closed, file.delete).
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/device.h"
#include "kernel/handles.h"
#include "kernel/journal.h"
#include "kernel/text.h"

namespace pocket::kernel {
namespace {

// Owns the descriptor and closes it when the handle is closed; only then is file.write recorded,
// once per handle, under the device path.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, std::wstring path, bool writable) : fd_(fd), path_(std::move(path)), writable_(writable) {}
  ~FileObject() override {
    ::close(fd_);
    if (wrote_) journal::Record("file.write", {{"path", text::ToUtf8(path_)}});
  }
  int fd() const { return fd_; }
  bool writable() const { return writable_; }
  void MarkWritten() { wrote_ = true; }

 private:
  int fd_;
  std::wstring path_;
  bool writable_;
  bool wrote_ = false;
};

// Any errno not listed, such as EACCES or EISDIR, becomes ERROR_ACCESS_DENIED.
DWORD ErrorOf(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOSPC: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;
  }
}

// Access without GENERIC_WRITE opens read-only, even when it is 0; GENERIC_READ|GENERIC_WRITE with
// OPEN_ALWAYS gives O_RDWR|O_CREAT, and an unknown creation gives -1, which CreateFileW rejects.
int OpenFlags(DWORD access, DWORD creation) {
  int flags = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
  switch (creation) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return flags;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    default: return -1;
  }
}

}  // namespace
}  // namespace pocket::kernel

using namespace pocket;
using pocket::kernel::FileObject;

// Share mode, security, attributes and template are ignored.
extern "C" HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD,
                              HANDLE) {
  const int flags = kernel::OpenFlags(access, creation);
  if (!fileName || flags < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // A path that MapPath refuses reports access denied rather than not found.
  std::optional<std::filesystem::path> host = device::MapPath(fileName);
  if (!host) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = ::open(host->c_str(), flags | O_CLOEXEC, 0644);
  struct stat info{};
  // A directory can be opened read-only on the host, so it is refused here after the open.
  if (fd >= 0 && (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (fd < 0) {
    SetLastError(kernel::ErrorOf(errno));
    return INVALID_HANDLE_VALUE;
  }
  const bool writable = (access & GENERIC_WRITE) != 0;
  // The device path is kept, not the host one, so the journal names files as programs see them.
  auto file = std::make_unique<FileObject>(fd, fileName, writable);
  // A file made or emptied by the open counts as written, even if nothing follows.
  if (writable && (flags & (O_CREAT | O_TRUNC))) file->MarkWritten();
  SetLastError(ERROR_SUCCESS);
  return kernel::AddHandle(std::move(file));
}

// Loops until toRead bytes have arrived or the file ends, retrying interrupted reads.
extern "C" BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  auto* object = kernel::FromHandle<FileObject>(file);
  if (read) *read = 0;
  if (!object || (!buffer && toRead)) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toRead) {
    ssize_t got = ::read(object->fd(), static_cast<char*>(buffer) + total, toRead - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetLastError(ERROR_READ_FAULT);
      return FALSE;
    }
    // At end of file the call still succeeds, with *read below toRead, or 0 when already at the
    // end.
    if (got == 0) break;
    total += static_cast<DWORD>(got);
  }
  if (read) *read = total;
  return TRUE;
}

extern "C" BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
  auto* object = kernel::FromHandle<FileObject>(file);
  if (written) *written = 0;
  // A handle opened without GENERIC_WRITE reports access denied.
  if (!object || !object->writable() || (!buffer && toWrite)) {
    SetLastError(!object ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toWrite) {
    ssize_t put = ::write(object->fd(), static_cast<const char*>(buffer) + total, toWrite - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
      return FALSE;
    }
    total += static_cast<DWORD>(put);
  }
  // Reached even for a zero-byte write, which also marks the file as written.
  object->MarkWritten();
  if (written) *written = total;
  return TRUE;
}

// Returns the low 32 bits and puts the high ones in sizeHigh: 5 GiB, 0x140000000, gives high 1 and
// low 0x40000000.
extern "C" DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  auto* object = kernel::FromHandle<FileObject>(file);
  struct stat info{};
  if (!object || ::fstat(object->fd(), &info) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  // Clearing the error lets a caller tell, through GetLastError, a real low word of
  // INVALID_FILE_SIZE from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

extern "C" BOOL DeleteFileW(LPCWSTR fileName) {
  std::optional<std::filesystem::path> host = fileName ? device::MapPath(fileName) : std::nullopt;
  if (!host) {
    SetLastError(fileName ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat info{};
  // lstat does not follow links, so a link to a directory is unlinked as a link, while a real
  // directory is refused.
  if (::lstat(host->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(host->c_str()) != 0) {
    SetLastError(kernel::ErrorOf(errno));
    return FALSE;
  }
  journal::Record("file.delete", {{"path", text::ToUtf8(fileName)}});
  return TRUE;
}

// mkdir makes one level only: a missing parent gives ERROR_FILE_NOT_FOUND and an existing path
// gives ERROR_ALREADY_EXISTS. Directory creation is not journalled.
extern "C" BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
  std::optional<std::filesystem::path> host = pathName ? device::MapPath(pathName) : std::nullopt;
  if (!host) {
    SetLastError(pathName ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (::mkdir(host->c_str(), 0755) != 0) {
    SetLastError(kernel::ErrorOf(errno));
    return FALSE;
  }
  return TRUE;
}
