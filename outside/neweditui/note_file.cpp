/*
 * Reads and writes note files, whose bytes are the stored ink unchanged. A read opens the file
 * without sharing and rejects a file that is empty or over the size limit. It reads the file whole
 * into a LocalAlloc buffer and keeps it only if InkDecode accepts the bytes; the buffer then
 * passes to the caller. A write replaces any existing file, and FileHandle closes the handle on
 * every return path.
 */
#include <altools/ink.h>

#include "editor.h"

namespace {

// Far above any note written on this screen; a larger file is not a note.
constexpr DWORD kMaxNoteBytes = 1 << 20;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace

BOOL ReadNoteFile(LPCWSTR noteFile, ALARMNOTEINK* ink) {
  if (!noteFile || !*noteFile || !ink) return FALSE;
  FileHandle file(CreateFileW(noteFile, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!file.valid()) return FALSE;
  DWORD high = 0;
  const DWORD size = GetFileSize(file.get(), &high);
  // A nonzero high word means a size of 4 GiB or more, which the low word alone would misstate.
  if (size == INVALID_FILE_SIZE || high != 0 || size == 0 || size > kMaxNoteBytes) return FALSE;
  auto* bytes = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, size));
  if (!bytes) return FALSE;
  DWORD read = 0;
  std::vector<InkStroke> strokes;
  if (!ReadFile(file.get(), bytes, size, &read, NULL) || read != size || !InkDecode(bytes, size, strokes)) {
    LocalFree(bytes);
    return FALSE;
  }
  *ink = {size, bytes};
  return TRUE;
}

BOOL WriteNoteFile(LPCWSTR noteFile, const std::vector<BYTE>& ink) {
  FileHandle file(CreateFileW(noteFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!file.valid()) return FALSE;
  DWORD written = 0;
  // A short write fails the save even when WriteFile itself succeeds.
  return WriteFile(file.get(), ink.data(), static_cast<DWORD>(ink.size()), &written, NULL) && written == ink.size();
}
