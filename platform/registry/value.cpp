/*
 * Builds Value records and converts their data between three layouts: host bytes in wchar_t and
 * native order for the Windows registry calls, file bytes in UTF-16LE for .reg hex data, and JSON
 * for the journal. REG_DWORD keeps its data in number, the three text types keep theirs in text,
 * and every other type keeps its data in bytes. Each conversion reads only the field its type
 * uses.
 */
#include "value.h"

#include <cstring>

#include "kernel/text.h"

namespace pocket::registry {

Value Value::Dword(std::wstring name, uint32_t number) {
  Value value;
  value.name = std::move(name);
  value.type = REG_DWORD;
  value.number = number;
  return value;
}

Value Value::String(std::wstring name, std::wstring text, DWORD type) {
  Value value;
  value.name = std::move(name);
  value.type = type;
  value.text = std::move(text);
  return value;
}

Value Value::Bytes(std::wstring name, DWORD type, std::vector<uint8_t> bytes) {
  Value value;
  value.name = std::move(name);
  value.type = type;
  value.bytes = std::move(bytes);
  return value;
}

// The three types whose data lives in text rather than bytes.
bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

namespace {

std::wstring UpToTerminator(std::wstring text) {
  // Keeps what precedes the first NUL; text without one is returned whole.
  if (size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return text;
}

}  // namespace

std::vector<uint8_t> ToHostBytes(const Value& value) {
  if (value.type == REG_DWORD) {
    // Copies in native byte order, as the host registry calls expect.
    std::vector<uint8_t> bytes(sizeof(uint32_t));
    std::memcpy(bytes.data(), &value.number, sizeof(uint32_t));
    return bytes;
  }
  if (!IsText(value.type)) return value.bytes;
  std::wstring text = value.text;
  // REG_MULTI_SZ text keeps whatever NULs it was read with, so only the other two text types get a
  // terminator added.
  if (value.type != REG_MULTI_SZ) text.push_back(L'\0');
  std::vector<uint8_t> bytes(text.size() * sizeof(WCHAR));
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

bool FromHostBytes(DWORD type, const BYTE* data, DWORD size, Value& value) {
  value.type = type;
  // Every field is reset, so a reused Value carries nothing over from its last type.
  value.number = 0;
  value.text.clear();
  value.bytes.clear();
  if (type == REG_DWORD) {
    // A REG_DWORD needs exactly four bytes and non-null data; anything else fails.
    if (size != sizeof(uint32_t) || !data) return false;
    std::memcpy(&value.number, data, sizeof(uint32_t));
    return true;
  }
  // Null data is read as empty, for every type but REG_DWORD.
  if (!data) size = 0;
  if (IsText(type)) {
    // The division drops an odd final byte.
    std::wstring text(size / sizeof(WCHAR), L'\0');
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(WCHAR));
    value.text = type == REG_MULTI_SZ ? std::move(text) : UpToTerminator(std::move(text));
    return true;
  }
  value.bytes.assign(data, data + size);
  return true;
}

std::vector<uint8_t> ToFileBytes(const Value& value) {
  if (value.type == REG_DWORD) return ToHostBytes(value);
  if (!IsText(value.type)) return value.bytes;
  std::wstring text = value.text;
  if (value.type != REG_MULTI_SZ) text.push_back(L'\0');
  std::vector<uint8_t> bytes;
  // Explicit little-endian UTF-16, whatever the size of wchar_t.
  for (char16_t unit : text::ToUtf16(text)) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

Value FromFileBytes(std::wstring name, DWORD type, const std::vector<uint8_t>& bytes) {
  // Little-endian, so bytes 78 56 34 12 give 0x12345678. A REG_DWORD of any other length falls
  // through and is kept as bytes.
  if (type == REG_DWORD && bytes.size() == sizeof(uint32_t))
    return Value::Dword(std::move(name),
                        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
  if (!IsText(type)) return Value::Bytes(std::move(name), type, bytes);
  std::u16string units;
  // An odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  std::wstring text = text::FromUtf16(units);
  return Value::String(std::move(name), type == REG_MULTI_SZ ? std::move(text) : UpToTerminator(std::move(text)),
                       type);
}

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    // Other types show as their decimal number; 0x20 gives "REG_32".
    default: return "REG_" + std::to_string(type);
  }
}

nlohmann::json JournalData(const Value& value) {
  switch (value.type) {
    case REG_DWORD: return value.number;
    case REG_SZ:
    case REG_EXPAND_SZ: return text::ToUtf8(value.text);
    case REG_MULTI_SZ: {
      nlohmann::json list = nlohmann::json::array();
      std::wstring_view rest = value.text;
      // Splits at each NUL and stops at the first empty string or the end: L"a\0b\0\0" gives
      // ["a","b"], and a last string without a NUL is still listed.
      while (!rest.empty() && rest.front() != L'\0') {
        size_t end = rest.find(L'\0');
        list.push_back(text::ToUtf8(rest.substr(0, end)));
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
      }
      return list;
    }
    default: {
      // Other types go out as lowercase hex, two digits per byte; bytes 0a ff give "0aff".
      static const char kHex[] = "0123456789abcdef";
      std::string hex;
      for (uint8_t byte : value.bytes) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
      }
      return hex;
    }
  }
}

}  // namespace pocket::registry
