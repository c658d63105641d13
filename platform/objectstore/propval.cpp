/*
 * Converts between the store's Value properties and the platform's CEPROPVAL arrays. PackedSize
 * gives the size of the buffer Pack fills: the CEPROPVAL array first, then the string and blob
 * data, each padded to WCHAR alignment. Pack points the CEPROPVALs into that same buffer, so the
 * data is valid only as long as the buffer is. Unpack copies one CEPROPVAL back into a Property.
 */
#include "propval.h"

#include <cstring>

#include "kernel/text.h"

namespace pocket::objectstore {
namespace {

// Rounds up to a multiple of WCHAR's alignment; with 2-byte alignment, 5 becomes 6.
constexpr size_t AlignUp(size_t size) { return (size + alignof(WCHAR) - 1) & ~(alignof(WCHAR) - 1); }

size_t DataSize(const ReadValue& value) {
  if (!value.value) return 0;
  // Counts UTF-16 units plus the terminator, so "abc" takes 4 WCHARs. Missing values and numbers
  // take no data space.
  if (auto* text = std::get_if<std::string>(value.value)) return AlignUp((text::FromUtf8(*text).size() + 1) * sizeof(WCHAR));
  if (auto* bytes = std::get_if<std::vector<uint8_t>>(value.value)) return AlignUp(bytes->size());
  return 0;
}

}  // namespace

// Uses DataSize exactly as Pack does when it advances, so the total matches what Pack writes.
size_t PackedSize(const std::vector<ReadValue>& values) {
  size_t size = values.size() * sizeof(CEPROPVAL);
  for (const ReadValue& value : values) size += DataSize(value);
  return size;
}

// The buffer must hold PackedSize(values) bytes and be aligned for CEPROPVAL.
void Pack(const std::vector<ReadValue>& values, BYTE* buffer) {
  auto* props = reinterpret_cast<CEPROPVAL*>(buffer);
  BYTE* data = buffer + values.size() * sizeof(CEPROPVAL);
  for (size_t i = 0; i < values.size(); ++i) {
    CEPROPVAL& out = props[i];
    // Zeroing clears wFlags and the union bytes that a narrower member leaves unset.
    std::memset(&out, 0, sizeof out);
    out.propid = values[i].propid;
    if (!values[i].value) {
      out.wFlags = CEDB_PROPNOTFOUND;
      continue;
    }
    const Value& value = *values[i].value;
    // The value's alternative must match the type, as Fits checks; otherwise std::get throws
    // std::bad_variant_access.
    switch (TypeFromPropID(out.propid)) {
      case CEVT_I2:
        out.val.iVal = static_cast<short>(std::get<int64_t>(value));
        break;
      case CEVT_UI2:
        out.val.uiVal = static_cast<USHORT>(std::get<int64_t>(value));
        break;
      case CEVT_I4:
        out.val.lVal = static_cast<LONG>(std::get<int64_t>(value));
        break;
      case CEVT_UI4:
        out.val.ulVal = static_cast<ULONG>(std::get<int64_t>(value));
        break;
      case CEVT_FILETIME: {
        auto ticks = static_cast<uint64_t>(std::get<int64_t>(value));
        // The 64-bit tick count is split into the low and high DWORDs.
        out.val.filetime = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        break;
      }
      case CEVT_LPWSTR: {
        std::wstring wide = text::FromUtf8(std::get<std::string>(value));
        std::memcpy(data, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
        out.val.lpwstr = reinterpret_cast<LPWSTR>(data);
        break;
      }
      case CEVT_BLOB: {
        const auto& bytes = std::get<std::vector<uint8_t>>(value);
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        // An empty blob gets a count of 0 and a null pointer.
        out.val.blob = {static_cast<DWORD>(bytes.size()), bytes.empty() ? nullptr : data};
        break;
      }
    }
    data += DataSize(values[i]);
  }
}

// Unknown types return false with out.id already set. A null string becomes empty text, and a null
// blob becomes an empty vector.
bool Unpack(const CEPROPVAL& in, Property& out) {
  out.id = in.propid;
  switch (TypeFromPropID(in.propid)) {
    case CEVT_I2:
      out.value = int64_t{in.val.iVal};
      return true;
    case CEVT_UI2:
      out.value = int64_t{in.val.uiVal};
      return true;
    case CEVT_I4:
      out.value = int64_t{in.val.lVal};
      return true;
    case CEVT_UI4:
      out.value = int64_t{in.val.ulVal};
      return true;
    case CEVT_FILETIME:
      out.value = static_cast<int64_t>((uint64_t{in.val.filetime.dwHighDateTime} << 32) |
                                       in.val.filetime.dwLowDateTime);
      return true;
    case CEVT_LPWSTR:
      out.value = text::ToUtf8(in.val.lpwstr ? in.val.lpwstr : L"");
      return true;
    case CEVT_BLOB: {
      const BYTE* bytes = in.val.blob.lpb;
      out.value = bytes ? std::vector<uint8_t>(bytes, bytes + in.val.blob.dwCount) : std::vector<uint8_t>();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pocket::objectstore
