#include "resources/res_image.h"

#include <map>
#include <memory>

#include "kernel/module.h"
#include "kernel/text.h"

namespace pocket::resources {
namespace {

// Entry headers: DataSize, HeaderSize, TYPE, NAME (DWORD-aligned), then
// DataVersion, MemoryFlags, LanguageId, Version, Characteristics.
constexpr size_t kSizesBytes = 8;

bool Matches(const NameOrOrdinal& wanted, const NameOrOrdinal& actual) {
  if (wanted.ordinal || actual.ordinal) return wanted.ordinal == actual.ordinal;
  return text::CompareNoCase(wanted.name, actual.name) == 0;
}

struct Index {
  const uint8_t* image = nullptr;
  std::vector<Entry> entries;
};

// Indexed on first use; a library loaded again has a new image and is
// indexed afresh.
const std::vector<Entry>& EntriesOf(const module::Module& module) {
  static std::map<const module::Module*, std::unique_ptr<Index>> indexes;
  auto& index = indexes[&module];
  if (!index || index->image != module.resources.data()) {
    index = std::make_unique<Index>();
    index->image = module.resources.data();
    index->entries = Walk(module.resources);
  }
  return index->entries;
}

}  // namespace

std::vector<Entry> Walk(std::span<const uint8_t> image) {
  std::vector<Entry> entries;
  size_t start = 0;
  while (start + kSizesBytes <= image.size()) {
    ByteReader sizes(image.data() + start, kSizesBytes);
    DWORD data_size = sizes.Dword();
    DWORD header_size = sizes.Dword();
    if (header_size < kSizesBytes || start + header_size + data_size > image.size()) break;
    // The names and fields must lie inside the header: a damaged image ends
    // the walk rather than have its data read as names.
    ByteReader in(image.data() + start, header_size);
    in.Skip(kSizesBytes);
    Entry entry;
    entry.type = in.Name();
    entry.name = in.Name();
    in.AlignDword();
    in.Dword();  // data version
    in.Word();   // memory flags
    entry.language = in.Word();
    if (in.overrun()) break;
    entry.data = image.subspan(start + header_size, data_size);
    // The leading empty entry only marks the image as 32-bit.
    if (!(entry.type.empty() && entry.name.empty())) entries.push_back(std::move(entry));
    start = (start + header_size + data_size + 3) & ~size_t{3};
  }
  return entries;
}

NameOrOrdinal FromArgument(LPCWSTR argument) {
  auto value = reinterpret_cast<ULONG_PTR>(argument);
  if (value >> 16 == 0) return {static_cast<WORD>(value), {}};
  if (argument[0] == L'#') {
    WORD ordinal = 0;
    for (const wchar_t* c = argument + 1; *c >= L'0' && *c <= L'9'; ++c)
      ordinal = static_cast<WORD>(ordinal * 10 + (*c - L'0'));
    return {ordinal, {}};
  }
  return {0, argument};
}

const Entry* Find(HMODULE handle, const NameOrOrdinal& type, const NameOrOrdinal& name) {
  const module::Module* module = module::FromHandle(handle);
  if (!module) return nullptr;
  for (const Entry& entry : EntriesOf(*module))
    if (Matches(type, entry.type) && Matches(name, entry.name)) return &entry;
  return nullptr;
}

std::span<const uint8_t> Data(HMODULE module, LPCWSTR type, LPCWSTR name) {
  const Entry* entry = Find(module, FromArgument(type), FromArgument(name));
  return entry ? entry->data : std::span<const uint8_t>{};
}

}  // namespace pocket::resources
