// Object-store databases through the support library: one CeDb per open
// database, one CeDbRecord per record read or written.
#pragma once
#include <windbase.h>

#include <vector>

#include <altools/cestring.h>

// The values of one record in the order they were asked for, each with its
// flags word (CEDB_PROPNOTFOUND when the record lacks it). The record owns
// them: strings stay valid until the next read into it.
class CeDbRecord {
 public:
  CeDbRecord() = default;
  CeDbRecord(const CeDbRecord&) = delete;
  CeDbRecord& operator=(const CeDbRecord&) = delete;
  ~CeDbRecord();

  CEOID GetOid() const { return oid_; }
  WORD GetPropCount() const { return static_cast<WORD>(values_.size()); }
  // Index in the order asked; NULL past the end.
  const CEPROPVAL* GetProp(int index) const;

  // Property `id` (its number) of the given type: TRUE and the value when
  // present, else FALSE and the output unchanged. A blob's bytes are a copy
  // from LocalAlloc that the caller frees with LocalFree.
  BOOL GetIdVal(WORD id, CeString& value, WORD type = CEVT_LPWSTR) const;
  BOOL GetIdVal(WORD id, CEBLOB& value, WORD type = CEVT_BLOB) const;
  // Sets property `id` of the given type, adding it when the record lacks
  // it; CeDb::UpdateRec writes what was set.
  BOOL SetIdVal(WORD id, LONG value, WORD type = CEVT_I4);
  BOOL SetIdVal(WORD id, ULONG value, WORD type = CEVT_UI4);
  BOOL SetIdVal(WORD id, const FILETIME& value, WORD type = CEVT_FILETIME);

  // Forgets the values and the record identifier (a following UpdateRec
  // then adds a new record).
  void Clear();

 private:
  friend class CeDb;
  const CEPROPVAL* Find(WORD id, WORD type) const;
  BOOL Set(const CEPROPVAL& value);

  CEOID oid_ = 0;
  LPBYTE buffer_ = nullptr;  // LocalAlloc'd by the read; holds the strings and blobs
  DWORD bufferSize_ = 0;
  std::vector<CEPROPVAL> values_;
  std::vector<bool> changed_;
};

class CeDb {
 public:
  CeDb() = default;
  CeDb(const CeDb&) = delete;
  CeDb& operator=(const CeDb&) = delete;
  ~CeDb();

  // Opens the named database; with CEDB_AUTOINCREMENT every read moves on.
  BOOL Open(LPCWSTR name, CEPROPID sortProperty = 0, DWORD flags = 0, HWND notify = NULL);
  BOOL IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  CEOID GetOid() const { return oid_; }
  // Moves to the record `skip` records after the first; its identifier, or 0.
  CEOID SeekBegin(DWORD skip = 0);
  // Moves to a record: non-zero when it exists.
  CEOID SeekTo(CEOID record);
  // Reads `count` properties listed in `ids` (count 0: all of them) of the
  // current record into `record`; TRUE when a record was read.
  BOOL ReadRec(CeDbRecord* record, WORD count = 0, CEPROPID* ids = NULL);
  // Writes the values set since the read; a record without identifier is added.
  BOOL UpdateRec(CeDbRecord* record);
  BOOL DeleteRecord(CEOID record);
  // A transaction of the database's session: what is written meanwhile,
  // here or through the other platform services, lands together at
  // EndTransaction(TRUE).
  BOOL BeginTransaction();
  BOOL EndTransaction(BOOL commit);
  void Close();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  CEOID oid_ = 0;
};
