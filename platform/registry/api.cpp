// The registry calls of the platform, over the hive and registry transactions.
#include <ktmw32.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "hive.h"
#include "store/fault.h"
#include "transaction.h"

namespace pocket::registry {
namespace {

struct OpenKey {
  std::wstring path;               // canonical, in its stored spelling
  HANDLE transaction = nullptr;    // keys opened under a transaction
};

// Key handles are small numbers, kept apart from the predefined roots'
// values, so a closed or forged handle is refused rather than followed.
std::map<uintptr_t, OpenKey>& Keys() {
  static std::map<uintptr_t, OpenKey> keys;
  return keys;
}
uintptr_t g_nextKey = 0x1000;

HKEY AddKey(OpenKey key) {
  uintptr_t id = g_nextKey;
  g_nextKey += 4;
  Keys().emplace(id, std::move(key));
  return reinterpret_cast<HKEY>(id);
}

// The key a handle names: a predefined root or an open key.
const OpenKey* Resolve(HKEY handle, OpenKey& rootScratch) {
  if (auto root = RootName(handle)) {
    rootScratch = {*root, nullptr};
    return &rootScratch;
  }
  auto found = Keys().find(reinterpret_cast<uintptr_t>(handle));
  return found == Keys().end() ? nullptr : &found->second;
}

// The transaction a key was opened under, or nullptr for plain keys; `error`
// says when that transaction is gone or finished.
Transaction* TransactionOf(const OpenKey& key, LONG& error) {
  error = ERROR_SUCCESS;
  if (!key.transaction) return nullptr;
  auto* transaction = kernel::FromHandle<Transaction>(key.transaction);
  if (!transaction) {
    error = ERROR_TRANSACTION_NOT_ACTIVE;
    return nullptr;
  }
  error = transaction->CheckActive();
  return transaction;
}

// The registry's error for a store that failed under a call.
LONG StoreError(const store::Fault& fault) {
  if (fault.damaged()) return ERROR_BADDB;
  return fault.writing() || fault.diskFull() ? ERROR_CANTWRITE : ERROR_CANTREAD;
}

// A call during which the store failed fails with the store's error,
// whatever it found meanwhile: a damaged store never reads as a missing key
// or value, nor as an empty one.
template <typename Call>
LONG Watched(Call call) {
  return store::Watched(call, StoreError);
}

bool KeyExists(const OpenKey& key, Transaction* transaction) {
  return transaction ? transaction->KeyExists(key.path) : StoredPath(key.path).has_value();
}

std::vector<Value> ValuesOf(const OpenKey& key, Transaction* transaction) {
  return transaction ? transaction->Values(key.path) : Values(key.path);
}

std::optional<Value> FindValue(const OpenKey& key, Transaction* transaction, const std::wstring& name) {
  return transaction ? transaction->FindValue(key.path, name) : GetValue(key.path, name);
}

LONG OpenOrCreate(HKEY parent, LPCWSTR subKey, bool create, HANDLE transactionHandle, PHKEY result,
                  LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  store::FaultWatch watch;
  OpenKey scratch;
  const OpenKey* base = Resolve(parent, scratch);
  if (!base) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  Transaction* transaction = nullptr;
  if (transactionHandle) {
    transaction = kernel::FromHandle<Transaction>(transactionHandle);
    if (!transaction) return ERROR_INVALID_HANDLE;
    if ((error = transaction->CheckActive())) return error;
  } else {
    transaction = TransactionOf(*base, error);
    if (error) return error;
    transactionHandle = base->transaction;
  }
  auto path = Join(base->path, subKey ? subKey : L"");
  if (!path) return ERROR_INVALID_PARAMETER;
  OpenKey key{*path, transactionHandle};
  auto stored = StoredPath(*path);
  bool exists = transaction ? transaction->KeyExists(key.path) : stored.has_value();
  if (!exists && !create) return ERROR_FILE_NOT_FOUND;
  if (!exists) {
    if (transaction) {
      transaction->CreateKey(*path);
    } else if (LONG created = CreateKey(*path)) {
      return created;
    }
    stored = StoredPath(*path);
  }
  // No handle for a key the store could not be asked about.
  if (auto fault = watch.Seen()) return StoreError(*fault);
  if (stored) key.path = *stored;
  if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = AddKey(std::move(key));
  return ERROR_SUCCESS;
}

// Copies bytes into the caller's buffer: ERROR_MORE_DATA with the size
// needed when it does not fit, the buffer untouched then.
LONG CopyOut(const std::vector<uint8_t>& bytes, LPBYTE data, LPDWORD dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  if (!dataSize) return ERROR_SUCCESS;
  DWORD capacity = *dataSize;
  *dataSize = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (capacity < bytes.size()) return ERROR_MORE_DATA;
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

LONG CopyName(const std::wstring& name, LPWSTR out, LPDWORD length) {
  if (!out || !length) return ERROR_INVALID_PARAMETER;
  if (*length <= name.size()) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), out);
  out[name.size()] = L'\0';
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Resolves a key handle with its transaction for the calls below.
struct Target {
  const OpenKey* key = nullptr;
  Transaction* transaction = nullptr;
  LONG error = ERROR_SUCCESS;
};

// `checkKey` false leaves the check that the key still exists to the caller
// (a plain write checks it in its own store transaction, a plain read only
// when the value is missing).
Target Locate(HKEY handle, OpenKey& scratch, bool checkKey = true) {
  Target target;
  target.key = Resolve(handle, scratch);
  if (!target.key) {
    target.error = ERROR_INVALID_HANDLE;
    return target;
  }
  target.transaction = TransactionOf(*target.key, target.error);
  if (!target.error && (checkKey || target.transaction) && !KeyExists(*target.key, target.transaction))
    target.error = ERROR_KEY_DELETED;
  return target;
}

}  // namespace
}  // namespace pocket::registry

using namespace pocket::registry;

extern "C" LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                                PHKEY result, LPDWORD disposition) {
  return Watched([&] { return OpenOrCreate(key, subKey, true, nullptr, result, disposition); });
}

extern "C" LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  return Watched([&] { return OpenOrCreate(key, subKey, false, nullptr, result, nullptr); });
}

extern "C" LONG RegCreateKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM,
                                        const LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition,
                                        HANDLE transaction, PVOID) {
  if (!transaction) return ERROR_INVALID_HANDLE;
  return Watched([&] { return OpenOrCreate(key, subKey, true, transaction, result, disposition); });
}

extern "C" LONG RegOpenKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result, HANDLE transaction,
                                      PVOID) {
  if (!transaction) return ERROR_INVALID_HANDLE;
  return Watched([&] { return OpenOrCreate(key, subKey, false, transaction, result, nullptr); });
}

extern "C" LONG RegCloseKey(HKEY key) {
  if (RootName(key)) return ERROR_SUCCESS;
  return Keys().erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Plain writes are durable once made; a flush marks the point in the journal.
extern "C" LONG RegFlushKey(HKEY key) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch);
    if (target.error) return target.error;
    if (target.transaction)
      target.transaction->FlushKey(target.key->path);
    else
      Flush(target.key->path);
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch);
    if (target.error) return target.error;
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
    auto path = Join(target.key->path, subKey);
    if (!path) return ERROR_INVALID_PARAMETER;
    if (!target.transaction) return DeleteKey(*path);
    if (!target.transaction->KeyExists(*path)) return ERROR_FILE_NOT_FOUND;
    target.transaction->DeleteKey(*path);
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                                 LPDWORD dataSize) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch, false);
    if (target.error) return target.error;
    auto value = FindValue(*target.key, target.transaction, valueName ? valueName : L"");
    if (!value) return KeyExists(*target.key, target.transaction) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    if (type) *type = value->type;
    return CopyOut(ToHostBytes(*value), data, dataSize);
  });
}

extern "C" LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch, false);
    if (target.error) return target.error;
    Value value;
    if (!FromHostBytes(type, data, dataSize, value)) return ERROR_INVALID_PARAMETER;
    value.name = valueName ? valueName : L"";
    if (!target.transaction) return SetValue(target.key->path, value);
    target.transaction->SetValue(target.key->path, value);
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch);
    if (target.error) return target.error;
    std::wstring name = valueName ? valueName : L"";
    if (!target.transaction) return DeleteValue(target.key->path, name);
    if (!FindValue(*target.key, target.transaction, name)) return ERROR_FILE_NOT_FOUND;
    target.transaction->DeleteValue(target.key->path, name);
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR, LPDWORD,
                              PFILETIME) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch);
    if (target.error) return target.error;
    auto names = target.transaction ? target.transaction->Subkeys(target.key->path) : Subkeys(target.key->path);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    return CopyName(names[index], name, nameLength);
  });
}

extern "C" LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD,
                              LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return Watched([&]() -> LONG {
    OpenKey scratch;
    Target target = Locate(key, scratch);
    if (target.error) return target.error;
    auto values = ValuesOf(*target.key, target.transaction);
    if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
    if (LONG error = CopyName(values[index].name, valueName, valueNameLength)) return error;
    if (type) *type = values[index].type;
    return CopyOut(ToHostBytes(values[index]), data, dataSize);
  });
}

extern "C" HANDLE CreateTransaction(LPSECURITY_ATTRIBUTES, LPGUID, DWORD, DWORD, DWORD, DWORD, LPWSTR) {
  return pocket::kernel::AddHandle(std::make_unique<Transaction>());
}

extern "C" BOOL CommitTransaction(HANDLE handle) {
  auto* transaction = pocket::kernel::FromHandle<Transaction>(handle);
  LONG error = transaction ? Watched([transaction] { return transaction->Commit(); }) : ERROR_INVALID_HANDLE;
  if (error) SetLastError(static_cast<DWORD>(error));
  return error == ERROR_SUCCESS;
}

extern "C" BOOL RollbackTransaction(HANDLE handle) {
  auto* transaction = pocket::kernel::FromHandle<Transaction>(handle);
  LONG error = transaction ? transaction->CheckActive() : ERROR_INVALID_HANDLE;
  if (error) {
    SetLastError(static_cast<DWORD>(error));
    return FALSE;
  }
  transaction->Rollback();
  return TRUE;
}
