// LoadStringW. String tables hold UTF-16 in blocks of 16 (block id/16 + 1);
// programs use wide strings of the host's width, so each string read is kept
// converted for the life of the process: the pointer that a zero-length
// buffer asks for stays valid, as a pointer into the resource would.
#include <windows.h>

#include <map>
#include <string>

#include "resources/res_image.h"

using namespace pocket::resources;

namespace {

// The string's UTF-16 data in the module's image, empty when it is missing.
std::span<const uint8_t> Find(HINSTANCE instance, UINT id) {
  std::span<const uint8_t> block = Data(instance, RT_STRING, MAKEINTRESOURCE(id / 16 + 1));
  ByteReader in(block.data());
  for (UINT index = 0; in.offset() + 2 <= block.size(); ++index) {
    size_t length = in.Word() * size_t{2};
    if (in.offset() + length > block.size()) break;
    if (index == id % 16) return block.subspan(in.offset(), length);
    in.Skip(length);
  }
  return {};
}

const std::wstring& Converted(std::span<const uint8_t> utf16) {
  static std::map<const uint8_t*, std::wstring> strings;
  auto [it, added] = strings.try_emplace(utf16.data());
  if (added) {
    std::u16string units(utf16.size() / 2, u'\0');
    std::memcpy(units.data(), utf16.data(), utf16.size());
    it->second = pocket::text::FromUtf16(units);
  }
  return it->second;
}

}  // namespace

extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  std::span<const uint8_t> found = Find(instance, id);
  if (found.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const std::wstring& text = Converted(found);
  if (!buffer) return 0;
  if (bufferMax == 0) {
    // The caller gets a read-only pointer to the string (not terminated, as
    // documented, though ours happens to be).
    *reinterpret_cast<const wchar_t**>(buffer) = text.c_str();
    return static_cast<int>(text.size());
  }
  int count = std::min(static_cast<int>(text.size()), bufferMax - 1);
  std::wmemcpy(buffer, text.data(), count);
  buffer[count] = L'\0';
  return count;
}
