#include "handles.h"

#include <map>

namespace pocket::kernel {
namespace {

// Handles are small numbers rather than addresses, so a stale or forged
// handle is recognised instead of dereferenced.
std::map<uintptr_t, std::unique_ptr<KernelObject>>& Table() {
  static std::map<uintptr_t, std::unique_ptr<KernelObject>> table;
  return table;
}
uintptr_t g_next = 0x100;

}  // namespace

HANDLE AddHandle(std::unique_ptr<KernelObject> object) {
  uintptr_t id = g_next;
  g_next += 4;
  Table().emplace(id, std::move(object));
  return reinterpret_cast<HANDLE>(id);
}

KernelObject* LookupHandle(HANDLE handle) {
  auto found = Table().find(reinterpret_cast<uintptr_t>(handle));
  return found == Table().end() ? nullptr : found->second.get();
}

}  // namespace pocket::kernel

extern "C" BOOL CloseHandle(HANDLE object) {
  auto& table = pocket::kernel::Table();
  auto found = table.find(reinterpret_cast<uintptr_t>(object));
  if (found == table.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Destroy after unlinking: an object's destructor may close other handles.
  std::unique_ptr<pocket::kernel::KernelObject> doomed = std::move(found->second);
  table.erase(found);
  return TRUE;
}
