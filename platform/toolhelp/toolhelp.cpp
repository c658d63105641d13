// toolhelp.dll: the tool-help calls a program looks up by name, forwarded
// to the platform's process snapshots.
#include <tlhelp32.h>

#include "process/snapshot.h"

extern "C" HANDLE WINAPI CreateToolhelp32Snapshot(DWORD flags, DWORD) { return pocket::process::TakeSnapshot(flags); }

extern "C" BOOL WINAPI Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return pocket::process::ReadSnapshot(snapshot, entry, true);
}

extern "C" BOOL WINAPI Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return pocket::process::ReadSnapshot(snapshot, entry, false);
}

// The handheld exports the calls under these names as well.
extern "C" BOOL WINAPI Process32First(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return Process32FirstW(snapshot, entry);
}

extern "C" BOOL WINAPI Process32Next(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return Process32NextW(snapshot, entry);
}

extern "C" BOOL WINAPI CloseToolhelp32Snapshot(HANDLE snapshot) { return CloseHandle(snapshot); }
