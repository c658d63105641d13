// Kernel services: errors, time, memory, modules. Processes, mutexes and
// libraries are declared further down by the services that provide them.
#pragma once
#include <windef.h>

#include <cstdarg>

#define WINBASEAPI extern "C"

WINBASEAPI DWORD GetLastError(void);
WINBASEAPI void SetLastError(DWORD error);

// Kernel object handles (transactions, and what further services add).
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
WINBASEAPI BOOL CloseHandle(HANDLE object);

// Time. The device has no time zones: local time is the device clock.
WINBASEAPI void Sleep(DWORD milliseconds);
WINBASEAPI DWORD GetTickCount(void);
WINBASEAPI void GetLocalTime(LPSYSTEMTIME time);
WINBASEAPI void GetSystemTime(LPSYSTEMTIME time);
WINBASEAPI BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
WINBASEAPI BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);

// Local memory.
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
WINBASEAPI HLOCAL LocalAlloc(UINT flags, size_t bytes);
WINBASEAPI HLOCAL LocalFree(HLOCAL memory);

// Modules. GetModuleHandleW(NULL) is the program itself.
WINBASEAPI HMODULE GetModuleHandleW(LPCWSTR moduleName);
#define GetModuleHandle GetModuleHandleW

// Resources of a module, read in place: LoadResource and LockResource give the
// address of the data, which lives as long as the module.
WINBASEAPI HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
WINBASEAPI HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WINBASEAPI LPVOID LockResource(HGLOBAL data);
WINBASEAPI DWORD SizeofResource(HMODULE module, HRSRC resource);
WINBASEAPI BOOL FreeResource(HGLOBAL data);
#define FindResource FindResourceW

// Error texts.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
WINBASEAPI DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                DWORD size, va_list* arguments);
#define FormatMessage FormatMessageW
