// The tool-help library ("toolhelp.dll"): a snapshot of the device's
// processes. Programs load the library by name and look the calls up.
#pragma once
#include <windows.h>

#define TH32CS_SNAPPROCESS 0x00000002

typedef struct tagPROCESSENTRY32W {
  DWORD dwSize;  // 564 on the handheld (two-byte characters); either size is taken
  DWORD cntUsage;
  DWORD th32ProcessID;
  DWORD th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  WCHAR szExeFile[MAX_PATH];  // the program's bare name, e.g. L"Tocsinor.exe"
  DWORD th32MemoryBase;
  DWORD th32AccessKey;
} PROCESSENTRY32W, *LPPROCESSENTRY32W;
typedef PROCESSENTRY32W PROCESSENTRY32;
typedef LPPROCESSENTRY32W LPPROCESSENTRY32;

typedef HANDLE(WINAPI* PFN_CreateToolhelp32Snapshot)(DWORD flags, DWORD processId);
typedef BOOL(WINAPI* PFN_Process32First)(HANDLE snapshot, LPPROCESSENTRY32W entry);
typedef BOOL(WINAPI* PFN_Process32Next)(HANDLE snapshot, LPPROCESSENTRY32W entry);

// Exported by toolhelp.dll; Process32First/Process32Next are the same calls.
extern "C" HANDLE WINAPI CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
extern "C" BOOL WINAPI Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
extern "C" BOOL WINAPI Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);
extern "C" BOOL WINAPI CloseToolhelp32Snapshot(HANDLE snapshot);
