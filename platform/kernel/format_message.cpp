// FormatMessageW for the platform's own error texts (FORMAT_MESSAGE_FROM_SYSTEM).
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// One row of the message table: an error code and its text, which has no line break of its own.
struct ErrorText {
  DWORD code;
  const wchar_t* text;
};

// Each text ends with a line break, as the platform's message table has it.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_FAULT, L"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, L"The system cannot read from the specified device."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_DUP_NAME, L"A duplicate name exists on the network."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough storage is available to process this command."},
    {ERROR_OUTOFMEMORY, L"Not enough storage is available to complete this operation."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, L"The specified procedure could not be found."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, L"%1 is not a valid application."},
    {ERROR_MORE_DATA, L"More data is available."},
    {ERROR_NO_MORE_ITEMS, L"No more data is available."},
    {ERROR_MR_MID_NOT_FOUND, L"The system cannot find message text for message number 0x%1 in the message file for %2."},
    {ERROR_NOT_OWNER, L"Attempt to release mutex not owned by caller."},
    {ERROR_BADDB, L"The configuration registry database is corrupt."},
    {ERROR_CANTOPEN, L"The configuration registry key could not be opened."},
    {ERROR_CANTREAD, L"The configuration registry key could not be read."},
    {ERROR_CANTWRITE, L"The configuration registry key could not be written."},
    {ERROR_KEY_DELETED, L"Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_NOT_FOUND, L"Element not found."},
    {ERROR_FILE_CORRUPT, L"The file or directory is corrupted and unreadable."},
    {ERROR_INVALID_WINDOW_HANDLE, L"Invalid window handle."},
    {ERROR_INVALID_MENU_HANDLE, L"Invalid menu handle."},
    {ERROR_TLW_WITH_WSCHILD, L"Cannot create a top-level child window."},
    {ERROR_CANNOT_FIND_WND_CLASS, L"Cannot find window class."},
    {ERROR_CLASS_ALREADY_EXISTS, L"Class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, L"Class does not exist."},
    {ERROR_CLASS_HAS_WINDOWS, L"Class still has open windows."},
    {ERROR_INVALID_INDEX, L"Invalid index."},
    {ERROR_CLIPBOARD_NOT_OPEN, L"Thread does not have a clipboard open."},
    {ERROR_CONTROL_ID_NOT_FOUND, L"Control ID not found."},
    {ERROR_TIMEOUT, L"This operation returned because the timeout period expired."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, L"The specified image file did not contain a resource section."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, L"The specified resource type cannot be found in the image file."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, L"The specified resource name cannot be found in the image file."},
    {ERROR_TRANSACTION_NOT_ACTIVE, L"The requested operation was made in the context of a transaction that is no longer active."},
    {ERROR_TRANSACTION_ALREADY_ABORTED, L"It is too late to perform the requested operation, since the transaction has already been aborted."},
    {ERROR_TRANSACTION_ALREADY_COMMITTED, L"It is too late to perform the requested operation, since the transaction has already been committed."},
};

}  // namespace

// Only FORMAT_MESSAGE_FROM_SYSTEM is served; source, language and arguments are ignored, so
// inserts such as %1 stay in the text as written. The result is the length in wide characters,
// without the terminator.
extern "C" DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size,
                                va_list*) {
  // A null buffer is refused in both modes, since with FORMAT_MESSAGE_ALLOCATE_BUFFER it is where
  // the address goes.
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wchar_t* found = nullptr;
  // Scans every row without stopping, so if a code appeared twice the later row would win.
  for (const ErrorText& entry : kErrorTexts)
    if (entry.code == messageId) found = entry.text;
  if (!found) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // The line break is added here: "Access is denied." has 17 characters and comes back as length
  // 19.
  const std::wstring text = std::wstring(found) + L"\r\n";
  const DWORD length = static_cast<DWORD>(text.size());
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // `buffer` is really where to put the address of a LocalAlloc'ed copy.
    auto* copy = static_cast<wchar_t*>(LocalAlloc(LPTR, (length + 1) * sizeof(wchar_t)));
    if (!copy) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    text.copy(copy, length);
    *reinterpret_cast<wchar_t**>(buffer) = copy;
    return length;
  }
  // size counts wide characters and must also hold the terminator: for the 19-character
  // access-denied text, 19 is refused and 20 is enough.
  if (size <= length) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(buffer, length);
  // In this mode nothing zero-fills the buffer, so the terminator is written here.
  buffer[length] = 0;
  return length;
}
