/*
 * Backs tool-help process snapshots with kernel handles. TakeSnapshot stores a Snapshot whose
 * process list comes from List() when the object is built. ReadSnapshot walks that list by its
 * next index and goes back to zero for a first-entry call.
 */
#include "snapshot.h"

#include <cwchar>
#include <vector>

#include "kernel/handles.h"
#include "kernel/text.h"
#include "process_table.h"
#include "programs.h"

namespace pocket::process {
namespace {

// The entry's size as the handheld's programs compute it (two-byte WCHARs).
constexpr DWORD kHandheldEntrySize = 564;

// The process list is fixed at construction; next is the index of the entry the following read
// returns.
class Snapshot : public kernel::KernelObject {
 public:
  std::vector<ProcessEntry> processes = List();
  size_t next = 0;
};

}  // namespace

HANDLE TakeSnapshot(DWORD flags) {
  if (!(flags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return kernel::AddHandle(std::make_unique<Snapshot>());
}

BOOL ReadSnapshot(HANDLE handle, LPPROCESSENTRY32W entry, bool first) {
  auto* snapshot = kernel::FromHandle<Snapshot>(handle);
  if (!snapshot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Accepts both the handheld's entry size and this build's own; the caller's dwSize is written
  // back unchanged.
  if (!entry || (entry->dwSize != kHandheldEntrySize && entry->dwSize != sizeof(PROCESSENTRY32W))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (first) snapshot->next = 0;
  if (snapshot->next >= snapshot->processes.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  const ProcessEntry& process = snapshot->processes[snapshot->next++];
  DWORD size = entry->dwSize;
  *entry = PROCESSENTRY32W{};
  entry->dwSize = size;
  // Fields not set below stay zero; every process reports one usage and one thread.
  entry->cntUsage = 1;
  entry->th32ProcessID = static_cast<DWORD>(process.pid);
  entry->cntThreads = 1;
  entry->pcPriClassBase = process.priority;
  std::wstring name = BareName(text::FromUtf8(process.path));
  // Copies at most MAX_PATH-1 characters; the cleared struct supplies the terminator.
  wcsncpy(entry->szExeFile, name.c_str(), MAX_PATH - 1);
  return TRUE;
}

}  // namespace pocket::process
