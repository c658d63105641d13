#include <windows.h>

namespace {
// Programs are single-threaded, but the platform's helper threads (audio)
// must not clobber the program's error code.
thread_local DWORD g_lastError = ERROR_SUCCESS;
}  // namespace

extern "C" DWORD GetLastError(void) { return g_lastError; }
extern "C" void SetLastError(DWORD error) { g_lastError = error; }
