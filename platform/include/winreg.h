// The registry: keys under the predefined roots, typed values. Names compare
// without regard to case; a leading backslash in a key path is ignored.
#pragma once
#include <windef.h>

// C linkage keeps the registry calls unmangled.
#define WINADVAPI extern "C"

typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;

// 0x80000000 is cast to a negative LONG and then widened. On a 64-bit host HKEY_CLASSES_ROOT is
// 0xFFFFFFFF80000000, so compare roots only against these macros, never against truncated values.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
// REG_DWORD_LITTLE_ENDIAN is the same type as REG_DWORD, 4.
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
// KEY_READ is 0x20000 | KEY_NOTIFY | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, that is 0x20019.
// KEY_WRITE is 0x20000 | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, that is 0x20006.
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L

// disposition receives one of these and tells whether the key was new or already present.
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// The registry calls return a LONG error code, with 0 meaning success; they do not return a BOOL.
WINADVAPI LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                               REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
WINADVAPI LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
WINADVAPI LONG RegCloseKey(HKEY key);
WINADVAPI LONG RegFlushKey(HKEY key);
WINADVAPI LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// dataSize is in bytes on input and on output. A REG_SZ of n characters needs (n + 1) *
// sizeof(WCHAR) bytes, including the terminator.
WINADVAPI LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD dataSize);
// For strings, pass a byte count that includes the terminator. A count computed in characters
// stores only part of the text.
WINADVAPI LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD dataSize);
WINADVAPI LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// nameLength counts characters, not bytes, unlike the dataSize of value data.
WINADVAPI LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                             LPWSTR keyClass, LPDWORD classLength, PFILETIME lastWriteTime);
WINADVAPI LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD reserved,
                             LPDWORD type, LPBYTE data, LPDWORD dataSize);

// Registry transactions: keys opened or created under a transaction see its
// own writes, and every write made through them becomes visible and
// permanent together when the transaction commits.
WINADVAPI LONG RegCreateKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                       REGSAM desired, const LPSECURITY_ATTRIBUTES security, PHKEY result,
                                       LPDWORD disposition, HANDLE transaction, PVOID extended);
// The key inherits the transaction. Its writes stay unseen outside until that transaction commits.
WINADVAPI LONG RegOpenKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result,
                                     HANDLE transaction, PVOID extended);

#define RegCreateKeyEx RegCreateKeyExW
#define RegOpenKeyEx RegOpenKeyExW
#define RegDeleteKey RegDeleteKeyW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW
#define RegCreateKeyTransacted RegCreateKeyTransactedW
#define RegOpenKeyTransacted RegOpenKeyTransactedW
