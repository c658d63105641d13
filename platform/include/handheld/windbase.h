// The object store: named databases of records, each record a set of typed
// properties addressed by a property identifier (number in the high word,
// value type in the low word).
#pragma once
#include <windows.h>

typedef DWORD CEOID;
typedef CEOID* PCEOID;
typedef DWORD CEPROPID;
typedef CEPROPID* PCEPROPID;

#define TypeFromPropID(propid) LOWORD(propid)

// Value types.
#define CEVT_I2 2
#define CEVT_I4 3
#define CEVT_UI2 18
#define CEVT_UI4 19
#define CEVT_LPWSTR 31
#define CEVT_FILETIME 64
#define CEVT_BLOB 65

typedef struct _CEBLOB {
  DWORD dwCount;
  LPBYTE lpb;
} CEBLOB;

typedef union _CEVALUNION {
  short iVal;
  USHORT uiVal;
  LONG lVal;
  ULONG ulVal;
  FILETIME filetime;
  LPWSTR lpwstr;
  CEBLOB blob;
} CEVALUNION;

// wFlags of a property value: absent when read; remove it when written.
#define CEDB_PROPNOTFOUND 0x0100
#define CEDB_PROPDELETE 0x0200

typedef struct _CEPROPVAL {
  CEPROPID propid;
  WORD wLenData;
  WORD wFlags;
  CEVALUNION val;
} CEPROPVAL, *PCEPROPVAL;

#define CEDB_MAXDBASENAMELEN 32
#define CEDB_MAXSORTORDER 4

typedef struct _SORTORDERSPEC {
  CEPROPID propid;
  DWORD dwFlags;
} SORTORDERSPEC;

// CeOpenDatabase: every read moves on to the next record.
#define CEDB_AUTOINCREMENT 0x00000001

// CeSeekDatabase.
#define CEDB_SEEK_CEOID 0x00000001
#define CEDB_SEEK_BEGINNING 0x00000002

// CeReadRecordProps: the buffer came from LocalAlloc and may be replaced.
#define CEDB_ALLOWREALLOC 0x00000001

WINBASEAPI CEOID CeCreateDatabase(LPWSTR lpszName, DWORD dwDbaseType, WORD wNumSortOrder,
                                  SORTORDERSPEC* rgSortSpecs);
WINBASEAPI BOOL CeDeleteDatabase(CEOID oid);
// Closed with CloseHandle; INVALID_HANDLE_VALUE on failure.
WINBASEAPI HANDLE CeOpenDatabase(PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags, HWND hwndNotify);
WINBASEAPI CEOID CeSeekDatabase(HANDLE hDatabase, DWORD dwSeekType, DWORD dwValue, LPDWORD lpdwIndex);
WINBASEAPI CEOID CeReadRecordProps(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID,
                                   LPBYTE* lplpBuffer, LPDWORD lpcbBuffer);
WINBASEAPI CEOID CeWriteRecordProps(HANDLE hDbase, CEOID oidRecord, WORD cPropID, CEPROPVAL* rgPropVal);
WINBASEAPI BOOL CeDeleteRecord(HANDLE hDatabase, CEOID oidRecord);

// Transactions of a database's session. The device keeps every service in
// one store, so everything the process writes while one is open (records,
// notification registrations, journal entries, registry values) lands at
// CeEndTransaction with fCommit TRUE, or not at all. The session belongs to
// the process and is not closed by the caller.
typedef enum _CEDBISOLATIONLEVEL {
  CEDB_ISOLEVEL_READCOMMITTED = 1,
  CEDB_ISOLEVEL_REPEATABLEREAD = 2,
  CEDB_ISOLEVEL_SERIALIZABLE = 3,
  CEDB_ISOLEVEL_DEFAULT = CEDB_ISOLEVEL_READCOMMITTED
} CEDBISOLATIONLEVEL;
WINBASEAPI HANDLE CeGetDatabaseSession(HANDLE hDatabase);
WINBASEAPI BOOL CeBeginTransaction(HANDLE hSession, CEDBISOLATIONLEVEL isoLevel);
WINBASEAPI BOOL CeEndTransaction(HANDLE hSession, BOOL fCommit);

// The device password, kept by the platform as a salted slow hash only.
// CheckPassword: TRUE when a password is set and lpszPassword is it.
// SetPassword: with a password set, lpszOldPassword must be it; a null
// lpszNewPassword clears the password.
WINBASEAPI BOOL CheckPassword(LPWSTR lpszPassword);
WINBASEAPI BOOL SetPassword(LPWSTR lpszOldPassword, LPWSTR lpszNewPassword);
WINBASEAPI BOOL GetPasswordActive(void);
