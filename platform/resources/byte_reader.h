// Little-endian reading of resource data: words, dwords and UTF-16 strings,
// with alignment relative to the start of the structure being read.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/text.h"

namespace pocket::resources {

// A resource name or identifier: an ordinal, or a string when ordinal is 0.
struct NameOrOrdinal {
  WORD ordinal = 0;
  std::wstring name;
  bool empty() const { return ordinal == 0 && name.empty(); }
  bool operator==(const NameOrOrdinal&) const = default;
};

class ByteReader {
 public:
  explicit ByteReader(const void* start) : start_(static_cast<const uint8_t*>(start)) {}

  size_t offset() const { return offset_; }
  const uint8_t* position() const { return start_ + offset_; }
  void Skip(size_t bytes) { offset_ += bytes; }
  void AlignWord() { offset_ = (offset_ + 1) & ~size_t{1}; }
  void AlignDword() { offset_ = (offset_ + 3) & ~size_t{3}; }

  BYTE Byte() { return start_[offset_++]; }
  WORD Word() {
    WORD value;
    std::memcpy(&value, position(), sizeof value);
    offset_ += sizeof value;
    return value;
  }
  DWORD Dword() {
    DWORD value;
    std::memcpy(&value, position(), sizeof value);
    offset_ += sizeof value;
    return value;
  }
  short Short() { return static_cast<short>(Word()); }

  // A zero-terminated UTF-16 string.
  std::wstring String() {
    std::u16string units;
    while (WORD unit = Word()) units += static_cast<char16_t>(unit);
    return text::FromUtf16(units);
  }
  // 0xFFFF then an ordinal, or a string (empty: a lone zero word).
  NameOrOrdinal Name() {
    if (Word() == 0xFFFF) return {Word(), {}};
    offset_ -= 2;
    return {0, String()};
  }

 private:
  const uint8_t* start_;
  size_t offset_ = 0;
};

}  // namespace pocket::resources
