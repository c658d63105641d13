/*
 * CRegistry works on one open key at a time. Writable opens go through a kernel transaction that
 * the first open creates and that Commit, FlushKey or the destructor commits. Read-only opens use
 * plain RegOpenKeyExW. Noted records the first storage-class failure in storeFailure_.
 * GetFromRegistrySZ reads one string in a single call.
 */
#include <altools/failure.h>
#include <altools/registry.h>
#include <ktmw32.h>

#include <vector>

namespace {

// The string value `name` of `key`, or an error; strings only. Most values
// fit the first buffer, so one call reads them.
LONG ReadString(HKEY key, LPCWSTR name, std::vector<WCHAR>& text) {
  DWORD type = 0;
  text.assign(MAX_PATH, L'\0');
  DWORD bytes = static_cast<DWORD>(text.size() * sizeof(WCHAR));
  LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &bytes);
  if (result == ERROR_MORE_DATA) {
    // The size ERROR_MORE_DATA reports, plus one character for a terminator.
    text.assign(bytes / sizeof(WCHAR) + 1, L'\0');
    result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &bytes);
  }
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  // The terminator is added even when the stored string has none. For example, 10 bytes give 6
  // characters, the last of them 0.
  text.resize(bytes / sizeof(WCHAR) + 1);
  text.back() = L'\0';
  return ERROR_SUCCESS;
}

}  // namespace

CRegistry::CRegistry() = default;

CRegistry::CRegistry(int type) : type_(type) {}

CRegistry::~CRegistry() {
  // Pending writes are committed before the key and the transaction are closed.
  if (transaction_) CommitTransaction(transaction_);
  CloseKey();
  if (transaction_) CloseHandle(transaction_);
}

LONG CRegistry::Noted(LONG result) {
  // Only the first storage failure is kept; later ones leave it unchanged.
  if (!storeFailure_ && IsStoreFailure(static_cast<DWORD>(result))) storeFailure_ = result;
  return result;
}

void CRegistry::CloseKey() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

LONG CRegistry::OpenKey(HKEY root, LPCWSTR path, DWORD* disposition) {
  CloseKey();
  if (ReadOnly()) return Noted(RegOpenKeyExW(root, path, 0, KEY_READ, &key_));
  // All writable opens share one transaction until Commit replaces it.
  if (!transaction_) transaction_ = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  LONG result = RegCreateKeyTransactedW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                        &key_, disposition, transaction_, nullptr);
  if (result != ERROR_SUCCESS) key_ = nullptr;
  return Noted(result);
}

LONG CRegistry::QueryValue(LPCWSTR name, DWORD& number) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD bytes = sizeof(value);
  LONG result = Noted(RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes));
  // A value longer than a DWORD or of another type gives ERROR_INVALID_DATA and leaves number
  // unchanged.
  if (result == ERROR_MORE_DATA || (result == ERROR_SUCCESS && type != REG_DWORD)) return ERROR_INVALID_DATA;
  if (result == ERROR_SUCCESS) number = value;
  return result;
}

LONG CRegistry::QueryValue(LPCWSTR name, LPWSTR text, DWORD size) {
  if (!text) return ERROR_INVALID_PARAMETER;
  std::vector<WCHAR> value;
  LONG result = Noted(ReadString(key_, name, value));
  if (result != ERROR_SUCCESS) return result;
  size_t length = wcslen(value.data());
  // size counts characters including the terminator, so five characters need a size of 6. A size
  // of 0 skips the check.
  if (size != 0 && length >= size) return ERROR_MORE_DATA;
  std::copy(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length) + 1, text);
  return ERROR_SUCCESS;
}

LONG CRegistry::SetValue(LPCWSTR name, DWORD number) {
  if (ReadOnly()) return ERROR_ACCESS_DENIED;
  return Noted(RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)));
}

LONG CRegistry::SetValue(LPCWSTR name, LPCWSTR text) {
  if (ReadOnly()) return ERROR_ACCESS_DENIED;
  if (!text) return ERROR_INVALID_PARAMETER;
  return Noted(RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                              static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR))));
}

LONG CRegistry::DeleteValue(LPCWSTR name) {
  if (ReadOnly()) return ERROR_ACCESS_DENIED;
  LONG result = Noted(RegDeleteValueW(key_, name));
  // Deleting a value that is not there counts as success.
  return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

LONG CRegistry::Commit() {
  if (!transaction_) return ERROR_SUCCESS;
  // A failed commit keeps the transaction and the key as they were.
  if (!CommitTransaction(transaction_)) return Noted(static_cast<LONG>(GetLastError()));
  // Later writes go into a fresh transaction, through the same key reopened.
  HANDLE next = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  HKEY reopened = nullptr;
  // Opening the empty subkey reopens the same key under the new transaction. If that fails, key_
  // ends up null.
  if (key_ && RegOpenKeyTransactedW(key_, L"", 0, KEY_ALL_ACCESS, &reopened, next, nullptr) != ERROR_SUCCESS)
    reopened = nullptr;
  CloseKey();
  CloseHandle(transaction_);
  transaction_ = next;
  key_ = reopened;
  return ERROR_SUCCESS;
}

// The key is flushed under the transaction, so that its journal entry lands
// with the writes, in the same commit.
LONG CRegistry::FlushKey() {
  if (ReadOnly()) return key_ ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
  LONG flushed = key_ ? Noted(RegFlushKey(key_)) : ERROR_SUCCESS;
  // A commit error is returned in place of the flush result.
  if (LONG result = Commit()) return result;
  return flushed;
}

BOOL GetFromRegistrySZ(HKEY root, LPCWSTR path, LPCWSTR name, LPWSTR text, DWORD size) {
  CRegistry registry(1);
  LONG result = registry.OpenKey(root, path);
  if (result == ERROR_SUCCESS) result = registry.QueryValue(name, text, size);
  // On failure the error code is left for GetLastError.
  if (result != ERROR_SUCCESS) SetLastError(static_cast<DWORD>(result));
  return result == ERROR_SUCCESS;
}
