// The object store's platform calls. An open database is a handle holding the
// scan order and the seek position; records live in the device store, so
// every process sees the others' writes at once (their transactions' once
// committed).
#include <windbase.h>

#include <algorithm>
#include <optional>

#include "kernel/handles.h"
#include "kernel/store_calls.h"
#include "kernel/text.h"
#include "objectstore.h"
#include "propval.h"
#include "store/store.h"

namespace pocket::objectstore {
namespace {

class OpenDatabase final : public kernel::KernelObject {
 public:
  OpenDatabase(uint32_t database, uint32_t sortPropid, bool autoIncrement)
      : database(database), sortPropid(sortPropid), autoIncrement(autoIncrement) {}

  const uint32_t database;
  const uint32_t sortPropid;  // 0: identifier order
  // When set, each read moves past the record it returned; otherwise reads keep returning the same
  // record until a seek.
  const bool autoIncrement;
  // The seek position: the beginning, or a record's key and whether the
  // position is on it or just past it.
  std::optional<SortKey> position;
  // True: the next read returns the record at position; false: the record after it.
  bool onPosition = true;
};

// A process has one session: its transaction is the process's store
// transaction, so everything the process writes meanwhile lands together.
class Session final : public kernel::KernelObject {};

// The only session handle SessionStore accepts, one per process.
HANDLE g_session = nullptr;

// The process's session, made again should someone have closed it.
HANDLE ProcessSession() {
  // When the handle no longer resolves to a Session, a new one replaces it and becomes the only
  // one accepted.
  if (!kernel::FromHandle<Session>(g_session)) g_session = kernel::AddHandle(std::make_unique<Session>());
  return g_session;
}

store::Connection* SessionStore(HANDLE session) {
  // Any session handle but the current one is refused, including one from before the session was
  // made again.
  if (!session || session != g_session || !kernel::FromHandle<Session>(session)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  store::Connection* db = store::Open();
  if (!db) SetLastError(ERROR_CANTOPEN);
  return db;
}

OpenDatabase* FromHandle(HANDLE handle) {
  auto* open = kernel::FromHandle<OpenDatabase>(handle);
  if (!open) SetLastError(ERROR_INVALID_HANDLE);
  return open;
}

// Replaces the caller's buffer when it may and must; false when it is too small.
bool EnsureBuffer(DWORD flags, LPBYTE* buffer, LPDWORD size, size_t needed) {
  // Example: asking a 100-byte buffer for 140 bytes without CEDB_ALLOWREALLOC fails and reports
  // 140 in *size. With the flag, the old buffer is freed first and a new one of exactly 140 bytes
  // is allocated. If that fails, the caller holds a null buffer and a size of 0.
  if (*buffer && *size >= needed) return true;
  if (!(flags & CEDB_ALLOWREALLOC)) {
    *size = static_cast<DWORD>(needed);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  if (*buffer) LocalFree(*buffer);
  *buffer = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, needed));
  if (!*buffer) {
    *size = 0;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  *size = static_cast<DWORD>(needed);
  return true;
}

}  // namespace
}  // namespace pocket::objectstore

using namespace pocket;
using namespace pocket::objectstore;

extern "C" CEOID CeCreateDatabase(LPWSTR lpszName, DWORD dwDbaseType, WORD wNumSortOrder, SORTORDERSPEC* rgSortSpecs) {
  return kernel::StoreCall(CEOID{0}, [&]() -> CEOID {
    if (!lpszName || (wNumSortOrder && !rgSortSpecs)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::vector<SortOrder> orders;
    // Each sort spec keeps its property and flags; with no sort orders the spec pointer may be
    // null.
    for (WORD i = 0; i < wNumSortOrder; ++i) orders.push_back({rgSortSpecs[i].propid, rgSortSpecs[i].dwFlags});
    return CreateDatabase(text::ToUtf8(lpszName), dwDbaseType, orders);
  });
}

extern "C" BOOL CeDeleteDatabase(CEOID oid) {
  return kernel::StoreCall(BOOL{FALSE}, [oid]() -> BOOL { return DeleteDatabase(oid); });
}

extern "C" HANDLE CeOpenDatabase(PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags, HWND hwndNotify) {
  return kernel::StoreCall(INVALID_HANDLE_VALUE, [&]() -> HANDLE {
    std::optional<DatabaseInfo> info;
    // A non-empty name wins over the identifier; with neither, the call fails with
    // ERROR_INVALID_PARAMETER.
    if (lpszName && *lpszName) info = FindDatabase(text::ToUtf8(lpszName));
    else if (poid && *poid) info = FindDatabase(*poid);
    else SetLastError(ERROR_INVALID_PARAMETER);
    if (!info) return INVALID_HANDLE_VALUE;
    // A sort property the database keeps no order for still opens it; the
    // records then come in identifier order.
    bool sorted = std::ranges::any_of(info->sortOrders, [&](const SortOrder& o) { return o.propid == propid; });
    // The identifier found is written back, so opening by name reports it.
    if (poid) *poid = info->oid;
    return kernel::AddHandle(
        std::make_unique<OpenDatabase>(info->oid, sorted ? propid : 0, (dwFlags & CEDB_AUTOINCREMENT) != 0));
  });
}

// lpdwIndex is reported for CEDB_SEEK_BEGINNING, where it is the value asked.
extern "C" CEOID CeSeekDatabase(HANDLE hDatabase, DWORD dwSeekType, DWORD dwValue, LPDWORD lpdwIndex) {
  return kernel::StoreCall(CEOID{0}, [&]() -> CEOID {
    OpenDatabase* open = FromHandle(hDatabase);
    if (!open) return 0;
    std::optional<SortKey> key;
    if (dwSeekType == CEDB_SEEK_BEGINNING) {
      // Starting from the first record in scan order, dwValue records are skipped, so 2 lands on
      // the third; running out first leaves no key and reports ERROR_NOT_FOUND.
      key = NextRecord(open->database, open->sortPropid, std::nullopt, true);
      for (DWORD skipped = 0; key && skipped < dwValue; ++skipped)
        key = NextRecord(open->database, open->sortPropid, key, false);
      if (lpdwIndex) *lpdwIndex = dwValue;
    } else if (dwSeekType == CEDB_SEEK_CEOID) {
      key = KeyOf(open->database, open->sortPropid, dwValue);
    } else {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (!key) {
      SetLastError(ERROR_NOT_FOUND);
      return 0;
    }
    // The position lands on the record itself, so the next read returns it.
    open->position = key;
    open->onPosition = true;
    return key->oid;
  });
}

extern "C" CEOID CeReadRecordProps(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID,
                                   LPBYTE* lplpBuffer, LPDWORD lpcbBuffer) {
  return kernel::StoreCall(CEOID{0}, [&]() -> CEOID {
    OpenDatabase* open = FromHandle(hDbase);
    if (!open) return 0;
    // A property list with a zero count is refused; with no list, every property is read and the
    // count is written back.
    if (!lpcPropID || !lplpBuffer || !lpcbBuffer || (rgPropID && *lpcPropID == 0)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::optional<SortKey> key = open->position;
    // key, as this read leaves it, becomes the new position below.
    std::optional<Record> record = ReadNextRecord(open->database, open->sortPropid, key, open->onPosition);
    if (!record) {
      if (!key) SetLastError(ERROR_NO_MORE_ITEMS);
      return 0;
    }

    std::vector<ReadValue> values;
    if (rgPropID) {
      for (WORD i = 0; i < *lpcPropID; ++i) {
        auto found = std::ranges::find_if(record->properties,
                                          [&](const Property& p) { return NumberOf(p.id) == NumberOf(rgPropID[i]); });
        values.push_back(found == record->properties.end() ? ReadValue{rgPropID[i], nullptr}
                                                           : ReadValue{found->id, &found->value});
      }
    } else {
      for (const Property& property : record->properties) values.push_back({property.id, &property.value});
    }
    // At least one byte is asked for, even when nothing is packed.
    if (!EnsureBuffer(dwFlags, lplpBuffer, lpcbBuffer, std::max<size_t>(PackedSize(values), 1))) return 0;
    Pack(values, *lplpBuffer);
    if (!rgPropID) *lpcPropID = static_cast<WORD>(values.size());

    open->position = key;
    // With CEDB_AUTOINCREMENT the next read returns the following record; without it, the same
    // record again.
    open->onPosition = !open->autoIncrement;
    return record->oid;
  });
}

extern "C" CEOID CeWriteRecordProps(HANDLE hDbase, CEOID oidRecord, WORD cPropID, CEPROPVAL* rgPropVal) {
  return kernel::StoreCall(CEOID{0}, [&]() -> CEOID {
    OpenDatabase* open = FromHandle(hDbase);
    if (!open) return 0;
    if (cPropID && !rgPropVal) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::vector<Property> writes;
    std::vector<uint16_t> removals;
    for (WORD i = 0; i < cPropID; ++i) {
      // Entries flagged CEDB_PROPDELETE become removals by property number, and their values are
      // never unpacked.
      if (rgPropVal[i].wFlags & CEDB_PROPDELETE) {
        removals.push_back(NumberOf(rgPropVal[i].propid));
        continue;
      }
      Property property;
      // One value that cannot be unpacked fails the whole call before anything is written.
      if (!Unpack(rgPropVal[i], property)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      writes.push_back(std::move(property));
    }
    return WriteProperties(open->database, oidRecord, writes, removals);
  });
}

extern "C" BOOL CeDeleteRecord(HANDLE hDatabase, CEOID oidRecord) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    OpenDatabase* open = FromHandle(hDatabase);
    return open && DeleteRecord(open->database, oidRecord);
  });
}

extern "C" HANDLE CeGetDatabaseSession(HANDLE hDatabase) {
  // Not a store call: any valid database handle gives the process's one session.
  return FromHandle(hDatabase) ? ProcessSession() : nullptr;
}

extern "C" BOOL CeBeginTransaction(HANDLE hSession, CEDBISOLATIONLEVEL isoLevel) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    store::Connection* db = SessionStore(hSession);
    if (!db) return FALSE;
    // The session is checked before the isolation level, which must lie between read-committed and
    // serializable.
    if (isoLevel < CEDB_ISOLEVEL_READCOMMITTED || isoLevel > CEDB_ISOLEVEL_SERIALIZABLE) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // A session holds one transaction at a time, so a second begin fails with
    // ERROR_ALREADY_EXISTS.
    if (db->InTransaction()) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    // A scan in batches would otherwise keep every other writer out.
    store::LetWaitingWritersIn();
    if (!db->BeginSessionTransaction()) {
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    return TRUE;
  });
}

extern "C" BOOL CeEndTransaction(HANDLE hSession, BOOL fCommit) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    store::Connection* db = SessionStore(hSession);
    if (!db) return FALSE;
    // Only a transaction begun through the session can be ended here; any nonzero fCommit counts
    // as commit.
    if (!db->InSessionTransaction()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (!db->EndSessionTransaction(fCommit != FALSE)) {
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    return TRUE;
  });
}
