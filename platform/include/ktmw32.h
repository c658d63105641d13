// Kernel transactions, used here for registry transactions. The handle is
// released with CloseHandle; an uncommitted transaction rolls back then.
#pragma once
#include <windef.h>

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
#endif
typedef GUID* LPGUID;

extern "C" HANDLE CreateTransaction(LPSECURITY_ATTRIBUTES attributes, LPGUID unitOfWork, DWORD createOptions,
                                    DWORD isolationLevel, DWORD isolationFlags, DWORD timeout, LPWSTR description);
extern "C" BOOL CommitTransaction(HANDLE transaction);
extern "C" BOOL RollbackTransaction(HANDLE transaction);
