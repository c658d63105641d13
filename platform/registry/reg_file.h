// The registry editor's .reg format ("Windows Registry Editor Version 5.00"):
// export of a key's tree, and import of a whole file as one transaction.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace pocket::registry {

// One line of a .reg file after the header, as parsed.
struct RegEntry {
  enum class Kind { kKey, kDeleteKey, kSetValue, kDeleteValue };
  Kind kind;
  std::wstring path;  // canonical key path
  Value value;        // kSetValue; the name alone for kDeleteValue
};

struct RegFileError {
  int line = 0;
  std::string reason;
};

// The lines of `paths` keys (each with its values, sorted by name), the
// header first; lines end with '\n'. A root key without values is left out.
std::wstring FormatRegFile(const std::vector<std::wstring>& paths);
// The first of `paths` whose key name or one of whose value names holds a
// line break, which a .reg file cannot carry; nullopt when all can go.
std::optional<std::wstring> FindUnexportable(const std::vector<std::wstring>& paths);
// One value as a .reg line, without the line end (long hex data continues on
// further lines).
std::wstring FormatRegValue(const Value& value);

// The file's text from its bytes: UTF-16 (by byte-order mark, or by its
// zero bytes) or UTF-8; nullopt with the line of what is not such text (a
// lone surrogate, an odd byte count, a bad UTF-8 sequence).
std::optional<std::wstring> DecodeRegFile(const std::vector<uint8_t>& bytes, RegFileError& error);
// UTF-16LE with byte-order mark and CRLF line ends, as the editor writes.
std::vector<uint8_t> EncodeRegFile(std::wstring_view text);

// Parses the whole text; on the first malformed line, nothing but the error.
bool ParseRegFile(std::wstring_view text, std::vector<RegEntry>& entries, RegFileError& error);
// Applies parsed entries in one registry transaction: all of them or none.
// `applied` hears how many are done, for a progress display.
long ApplyRegFile(const std::vector<RegEntry>& entries, const std::function<void(size_t)>& applied = {});

}  // namespace pocket::registry
