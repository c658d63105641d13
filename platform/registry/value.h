// One registry value in the form every part of the registry service shares:
// a DWORD as a number, strings as wide text, everything else as bytes.
#pragma once
#include <windows.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pocket::registry {

struct Value {
  std::wstring name;  // empty: the key's default value
  DWORD type = REG_NONE;
  uint32_t number = 0;  // REG_DWORD
  // REG_SZ, REG_EXPAND_SZ: the text without terminator. REG_MULTI_SZ: every
  // character as written, terminators included, so the list stays intact.
  std::wstring text;
  std::vector<uint8_t> bytes;  // every other type

  static Value Dword(std::wstring name, uint32_t number);
  static Value String(std::wstring name, std::wstring text, DWORD type = REG_SZ);
  static Value Bytes(std::wstring name, DWORD type, std::vector<uint8_t> bytes);

  bool operator==(const Value&) const = default;
};

bool IsText(DWORD type);

// The data as the platform's calls hand it over: WCHAR strings with their
// terminator, a DWORD in host order.
std::vector<uint8_t> ToHostBytes(const Value& value);
// Refuses a REG_DWORD whose size is not 4 bytes.
bool FromHostBytes(DWORD type, const BYTE* data, DWORD size, Value& value);

// The data as UTF-16LE bytes, as .reg files write non-DWORD values.
std::vector<uint8_t> ToFileBytes(const Value& value);
Value FromFileBytes(std::wstring name, DWORD type, const std::vector<uint8_t>& bytes);

// "REG_SZ", "REG_DWORD", ... ("REG_11" for a type without a name here).
std::string TypeName(DWORD type);
// The journal's form of the data: a number, a string, a list of strings, or
// hexadecimal bytes.
nlohmann::json JournalData(const Value& value);

}  // namespace pocket::registry
