// Little-endian reading of resource data: words, dwords and UTF-16 strings,
// with alignment relative to the start of the structure being read. Given a
// size, reading past it gives zeros and marks the reader overrun.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstddef>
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
  explicit ByteReader(const void* start, size_t size = SIZE_MAX)
      : start_(static_cast<const uint8_t*>(start)), size_(size) {}

  size_t offset() const { return offset_; }
  bool overrun() const { return overrun_; }
  const uint8_t* position() const { return start_ + offset_; }
  void Skip(size_t bytes) { offset_ += bytes; }
  void AlignWord() { offset_ = (offset_ + 1) & ~size_t{1}; }
  void AlignDword() { offset_ = (offset_ + 3) & ~size_t{3}; }

  BYTE Byte() { return Read<BYTE>(); }
  WORD Word() { return Read<WORD>(); }
  DWORD Dword() { return Read<DWORD>(); }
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
  template <typename T>
  T Read() {
    T value{};
    if (offset_ > size_ || size_ - offset_ < sizeof value) {
      overrun_ = true;
      offset_ = size_;
      return value;
    }
    std::memcpy(&value, position(), sizeof value);
    offset_ += sizeof value;
    return value;
  }

  const uint8_t* start_;
  size_t size_;
  size_t offset_ = 0;
  bool overrun_ = false;
};

}  // namespace pocket::resources
