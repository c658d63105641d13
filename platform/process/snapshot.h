// Process snapshots behind the tool-help library's calls: a snapshot is a
// kernel handle holding the device's live processes at the moment it was
// taken, walked entry by entry.
#pragma once
#include <tlhelp32.h>

namespace pocket::process {

// INVALID_HANDLE_VALUE unless `flags` asks for processes.
HANDLE TakeSnapshot(DWORD flags);
// Fills `entry` with the first (or next) process; FALSE with
// ERROR_NO_MORE_FILES at the end, ERROR_INVALID_PARAMETER for a size the
// platform does not know.
BOOL ReadSnapshot(HANDLE snapshot, LPPROCESSENTRY32W entry, bool first);

}  // namespace pocket::process
