/*
 * Keeps graphics objects in one process-wide hash table keyed by the integer value of their
 * handles, with each entry marked as stock or not. Add takes a fresh value from NextHandle, stores
 * the object under it and hands the value back as the handle. FindObject, IsStockObject and
 * RemoveObject turn a handle back into that key with Key. None of these functions take the lock;
 * callers are expected to hold Lock() while they use them. The mutex is recursive, so a call that
 * already holds it can call other helpers that lock again.
 */
#include "gdi/objects.h"

#include <unordered_map>

namespace pocket::gdi {
namespace {

struct Entry {
  Object object;
  bool stock = false;
};

std::unordered_map<uintptr_t, Entry>& Table() {
  static std::unordered_map<uintptr_t, Entry> table;
  return table;
}

uintptr_t Key(HGDIOBJ handle) { return reinterpret_cast<uintptr_t>(handle); }

HGDIOBJ Add(Object object, bool stock) {
  uintptr_t key = NextHandle();
  Table().emplace(key, Entry{std::move(object), stock});
  return reinterpret_cast<HGDIOBJ>(key);
}

}  // namespace

std::unique_lock<std::recursive_mutex> Lock() {
  static std::recursive_mutex mutex;
  return std::unique_lock(mutex);
}

uintptr_t NextHandle() {
  // Far from zero and from the values programs pass as class brushes
  // (COLOR_* + 1); stepping by 4 keeps handles looking like aligned pointers.
  static uintptr_t next = 0x10000;
  // The counter is bumped before it is returned, so the first handle handed out is 0x10004.
  next += 4;
  return next;
}

HGDIOBJ AddObject(Object object) { return Add(std::move(object), false); }
HGDIOBJ AddStockObject(Object object) { return Add(std::move(object), true); }

Object* FindObject(HGDIOBJ handle) {
  auto it = Table().find(Key(handle));
  // The pointer stays valid while other entries are added, because unordered_map keeps its
  // elements in place when it rehashes; it is only invalidated when RemoveObject erases the entry.
  return it == Table().end() ? nullptr : &it->second.object;
}

bool IsStockObject(HGDIOBJ handle) {
  auto it = Table().find(Key(handle));
  return it != Table().end() && it->second.stock;
}

// Erasing an unknown handle does nothing. The stock flag is not checked here, so callers must test
// IsStockObject themselves.
void RemoveObject(HGDIOBJ handle) { Table().erase(Key(handle)); }

}  // namespace pocket::gdi
