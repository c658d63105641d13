/*
 * Wraps the Windows CE database API with two classes. CeDbRecord holds one record's property
 * values in a LocalAlloc'd buffer and keeps a changed flag beside each value. CeDb owns an open
 * database handle and moves records between it and a CeDbRecord. A caller seeks with SeekBegin or
 * SeekTo, then calls ReadRec, which reads at the current position and reuses the record's buffer.
 * Set and the SetIdVal overloads mark values as changed, and UpdateRec writes back only those
 * values and clears the flags. String and blob values that were read point into the record's
 * buffer, so Clear frees them together.
 */
#include <altools/cedb.h>

#include <cstring>

CeDbRecord::~CeDbRecord() { Clear(); }

// Leaves an empty record with oid 0. With oid 0, a later UpdateRec writes a new record even when
// nothing was set.
void CeDbRecord::Clear() {
  if (buffer_) LocalFree(buffer_);
  buffer_ = nullptr;
  bufferSize_ = 0;
  values_.clear();
  changed_.clear();
  oid_ = 0;
}

const CEPROPVAL* CeDbRecord::GetProp(int index) const {
  // Any out-of-range index, negative ones included, gives nullptr.
  return index >= 0 && index < static_cast<int>(values_.size()) ? &values_[index] : nullptr;
}

// A propid packs the id in its high word and the type in its low word (see MAKELONG(type, id)
// below). Values a read flagged CEDB_PROPNOTFOUND count as absent.
const CEPROPVAL* CeDbRecord::Find(WORD id, WORD type) const {
  for (const CEPROPVAL& value : values_) {
    if (HIWORD(value.propid) == id && LOWORD(value.propid) == type && !(value.wFlags & CEDB_PROPNOTFOUND))
      return &value;
  }
  return nullptr;
}

BOOL CeDbRecord::GetIdVal(WORD id, CeString& value, WORD type) const {
  const CEPROPVAL* found = Find(id, type);
  // The type must be the one this overload handles; a string found under another type still gives
  // FALSE.
  if (!found || type != CEVT_LPWSTR) return FALSE;
  value = found->val.lpwstr;
  return TRUE;
}

// The caller owns the copy in value.lpb and frees it with LocalFree. An empty blob gives a count
// of 0 and a null lpb.
BOOL CeDbRecord::GetIdVal(WORD id, CEBLOB& value, WORD type) const {
  const CEPROPVAL* found = Find(id, type);
  if (!found || type != CEVT_BLOB) return FALSE;
  LPBYTE copy = nullptr;
  if (found->val.blob.dwCount) {
    copy = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, found->val.blob.dwCount));
    if (!copy) return FALSE;
    std::memcpy(copy, found->val.blob.lpb, found->val.blob.dwCount);
  }
  value.dwCount = found->val.blob.dwCount;
  value.lpb = copy;
  return TRUE;
}

// A value of the same number replaces the one read (present or not), so the
// write replaces the property even when its type changes.
BOOL CeDbRecord::Set(const CEPROPVAL& value) {
  // Matching is by id alone, and the changed flag is set even when the new value equals the old.
  for (size_t i = 0; i < values_.size(); ++i) {
    if (HIWORD(values_[i].propid) == HIWORD(value.propid)) {
      values_[i] = value;
      changed_[i] = true;
      return TRUE;
    }
  }
  values_.push_back(value);
  changed_.push_back(true);
  return TRUE;
}

// CEVT_I2 keeps only the low 16 bits, so 70000 is stored as 4464. Any type other than I2, I4 or
// UI4 gives FALSE.
BOOL CeDbRecord::SetIdVal(WORD id, LONG value, WORD type) {
  CEPROPVAL prop{};
  prop.propid = MAKELONG(type, id);
  if (type == CEVT_I2) prop.val.iVal = static_cast<short>(value);
  else if (type == CEVT_I4) prop.val.lVal = value;
  else if (type == CEVT_UI4) prop.val.ulVal = static_cast<ULONG>(value);
  else return FALSE;
  return Set(prop);
}

BOOL CeDbRecord::SetIdVal(WORD id, ULONG value, WORD type) {
  // Both 32-bit types store the bits unchanged in the union, so 0xFFFFFFFF written as CEVT_I4
  // reads back as -1. Other types go through the LONG overload, which accepts only I2.
  if (type == CEVT_UI4 || type == CEVT_I4) {
    CEPROPVAL prop{};
    prop.propid = MAKELONG(type, id);
    prop.val.ulVal = value;
    return Set(prop);
  }
  return SetIdVal(id, static_cast<LONG>(value), type);
}

BOOL CeDbRecord::SetIdVal(WORD id, const FILETIME& value, WORD type) {
  if (type != CEVT_FILETIME) return FALSE;
  CEPROPVAL prop{};
  prop.propid = MAKELONG(type, id);
  prop.val.filetime = value;
  return Set(prop);
}

CeDb::~CeDb() { Close(); }

BOOL CeDb::Open(LPCWSTR name, CEPROPID sortProperty, DWORD flags, HWND notify) {
  // Closing first means a failed open leaves the object closed rather than still on the old
  // database.
  Close();
  CEOID oid = 0;
  handle_ = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), sortProperty, flags, notify);
  if (handle_ == INVALID_HANDLE_VALUE) return FALSE;
  oid_ = oid;
  return TRUE;
}

void CeDb::Close() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  oid_ = 0;
}

// Returns the oid of the record reached, or 0 when closed or when the seek fails.
CEOID CeDb::SeekBegin(DWORD skip) {
  DWORD index = 0;
  return IsOpen() ? CeSeekDatabase(handle_, CEDB_SEEK_BEGINNING, skip, &index) : 0;
}

CEOID CeDb::SeekTo(CEOID record) {
  DWORD index = 0;
  return IsOpen() ? CeSeekDatabase(handle_, CEDB_SEEK_CEOID, record, &index) : 0;
}

// Reads the record at the current seek position. A count of 0 or null ids asks for every property.
// On return, asked holds the number of values.
BOOL CeDb::ReadRec(CeDbRecord* record, WORD count, CEPROPID* ids) {
  if (!IsOpen() || !record) return FALSE;
  // The record's buffer is handed back for reuse; the read may replace it.
  LPBYTE buffer = record->buffer_;
  DWORD size = record->bufferSize_;
  // The buffer is detached before Clear so that Clear does not free it.
  record->buffer_ = nullptr;
  record->Clear();
  bool all = count == 0 || !ids;
  WORD asked = all ? 0 : count;
  CEOID oid = CeReadRecordProps(handle_, CEDB_ALLOWREALLOC, &asked, all ? nullptr : ids, &buffer, &size);
  // CEDB_ALLOWREALLOC lets the call grow the buffer, so the pointer and size are stored back
  // before the failure check; otherwise a grown buffer would be lost.
  record->buffer_ = buffer;
  record->bufferSize_ = size;
  if (!oid) return FALSE;
  record->oid_ = oid;
  // The CEPROPVAL array sits at the start of the buffer, followed by the string and blob data it
  // points to.
  const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
  record->values_.assign(values, values + asked);
  record->changed_.assign(asked, false);
  return TRUE;
}

// Writes only values marked changed. When the record has an oid and nothing changed, nothing is
// written and the call succeeds.
BOOL CeDb::UpdateRec(CeDbRecord* record) {
  if (!IsOpen() || !record) return FALSE;
  std::vector<CEPROPVAL> changed;
  for (size_t i = 0; i < record->values_.size(); ++i) {
    if (record->changed_[i]) changed.push_back(record->values_[i]);
  }
  // Only what was set is written: properties another process changed since
  // the read are not put back to their old values.
  if (changed.empty() && record->oid_) return TRUE;
  // With oid_ 0 this creates a new record, and the returned oid becomes the record's.
  CEOID oid = CeWriteRecordProps(handle_, record->oid_, static_cast<WORD>(changed.size()), changed.data());
  if (!oid) return FALSE;
  record->oid_ = oid;
  record->changed_.assign(record->values_.size(), false);
  return TRUE;
}

BOOL CeDb::DeleteRecord(CEOID record) { return IsOpen() && CeDeleteRecord(handle_, record); }

BOOL CeDb::BeginTransaction() {
  // The transaction covers the session the handle belongs to, not only this handle.
  return IsOpen() && CeBeginTransaction(CeGetDatabaseSession(handle_), CEDB_ISOLEVEL_DEFAULT);
}

BOOL CeDb::EndTransaction(BOOL commit) { return IsOpen() && CeEndTransaction(CeGetDatabaseSession(handle_), commit); }
