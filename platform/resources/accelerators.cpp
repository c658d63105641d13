// Accelerator tables: LoadAcceleratorsW reads ACCELTABLEENTRY records (flags,
// key, command, padding; 0x80 in the flags of the last one).
#include "resources/accelerators.h"

#include <map>
#include <memory>

#include "resources/res_image.h"

namespace pocket::resources {
namespace {

// Marks the table's last record; it is stripped before the flags are stored, since ACCEL holds
// them in one byte.
constexpr WORD kLastEntry = 0x80;
constexpr size_t kEntryBytes = 8;

// Owns every live table; a handle is the address of its vector, so it stays unique while the table
// exists.
std::map<HACCEL, std::unique_ptr<std::vector<ACCEL>>>& Tables() {
  static std::map<HACCEL, std::unique_ptr<std::vector<ACCEL>>> tables;
  return tables;
}

HACCEL Add(std::vector<ACCEL> entries) {
  auto table = std::make_unique<std::vector<ACCEL>>(std::move(entries));
  auto handle = reinterpret_cast<HACCEL>(table.get());
  Tables().emplace(handle, std::move(table));
  return handle;
}

}  // namespace

const std::vector<ACCEL>* AcceleratorsFromHandle(HACCEL table) {
  auto it = Tables().find(table);
  return it == Tables().end() ? nullptr : it->second.get();
}

}  // namespace pocket::resources

using namespace pocket::resources;

extern "C" HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
  std::span<const uint8_t> data = Data(instance, RT_ACCELERATOR, name);
  if (data.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::vector<ACCEL> entries;
  ByteReader in(data.data());
  // Reading also stops at the end of the data when no record carries the last flag; a partial
  // record at the end is dropped.
  while (in.offset() + kEntryBytes <= data.size()) {
    WORD flags = in.Word();
    WORD key = in.Word();
    WORD command = in.Word();
    in.Word();  // padding
    entries.push_back({static_cast<BYTE>(flags & ~kLastEntry), key, command});
    if (flags & kLastEntry) break;
  }
  return Add(std::move(entries));
}

extern "C" HACCEL CreateAcceleratorTableW(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The caller's array is copied, so it may be freed after the call.
  return Add(std::vector<ACCEL>(entries, entries + count));
}

extern "C" BOOL DestroyAcceleratorTable(HACCEL table) {
  // erase returns 0 for a handle not in the map, including one already destroyed.
  if (!Tables().erase(table)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
