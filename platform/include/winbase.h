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
WINBASEAPI UINT LocalSize(HLOCAL memory);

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
#define SUBLANG_SYS_DEFAULT 0x02
WINBASEAPI DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                DWORD size, va_list* arguments);
#define FormatMessage FormatMessageW

// Processes. A program's entry point; the platform's main() calls it with
// the program's command line alone (no program name).
WINBASEAPI int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

typedef struct _STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;
typedef STARTUPINFOW STARTUPINFO;
typedef LPSTARTUPINFOW LPSTARTUPINFO;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// Without an application name the command line's first word names the
// program; a bare name is found in \Windows.
WINBASEAPI BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                               LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                               LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                               LPPROCESS_INFORMATION processInformation);
#define CreateProcess CreateProcessW
WINBASEAPI DWORD GetCurrentProcessId(void);
WINBASEAPI BOOL TerminateProcess(HANDLE process, DWORD exitCode);

// Waiting: process handles are signalled when the process has ended.
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED 0xFFFFFFFFu
WINBASEAPI DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Threads. The handheld's priorities: 0 time-critical ... 3 normal ... 7 idle.
#define THREAD_PRIORITY_TIME_CRITICAL 0
#define THREAD_PRIORITY_HIGHEST 1
#define THREAD_PRIORITY_ABOVE_NORMAL 2
#define THREAD_PRIORITY_NORMAL 3
#define THREAD_PRIORITY_BELOW_NORMAL 4
#define THREAD_PRIORITY_LOWEST 5
#define THREAD_PRIORITY_ABOVE_IDLE 6
#define THREAD_PRIORITY_IDLE 7
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF
WINBASEAPI HANDLE GetCurrentThread(void);
WINBASEAPI BOOL SetThreadPriority(HANDLE thread, int priority);
WINBASEAPI int GetThreadPriority(HANDLE thread);

// Named mutexes are device-wide: a name exists while any process holds a
// handle to it (creating it again sets ERROR_ALREADY_EXISTS).
WINBASEAPI HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
#define CreateMutex CreateMutexW
WINBASEAPI BOOL ReleaseMutex(HANDLE mutex);

// Libraries loaded by name: a bare name is looked for in the program's own
// folder, then in \Windows, never in a current directory.
// void(*)(void), so that casting it to the entry point's own type is clean.
typedef void(WINAPI* FARPROC)(void);
WINBASEAPI HMODULE LoadLibraryW(LPCWSTR fileName);
#define LoadLibrary LoadLibraryW
WINBASEAPI FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName);
#define GetProcAddress GetProcAddressW
WINBASEAPI BOOL FreeLibrary(HMODULE module);

// Files of the device's file system, by device path ("\My Documents\a.txt").
#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;
WINBASEAPI HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                              DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile);
#define CreateFile CreateFileW
WINBASEAPI BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
WINBASEAPI BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
WINBASEAPI DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
WINBASEAPI BOOL DeleteFileW(LPCWSTR fileName);
#define DeleteFile DeleteFileW
WINBASEAPI BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
#define CreateDirectory CreateDirectoryW

// Strings: compared without regard to case (negative, 0, positive).
WINBASEAPI int lstrcmpiW(LPCWSTR first, LPCWSTR second);
#define lstrcmpi lstrcmpiW
