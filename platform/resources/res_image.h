// The entries of a module's embedded .res image, and the lookup behind
// FindResourceW. An HRSRC is the address of an Entry; entries stay put while
// the module's image does.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "resources/byte_reader.h"

namespace pocket::resources {

struct Entry {
  NameOrOrdinal type;
  NameOrOrdinal name;
  WORD language = 0;
  std::span<const uint8_t> data;
};

// Every entry of an image in file order, without the leading empty entry.
std::vector<Entry> Walk(std::span<const uint8_t> image);

// A type or name as the calls take it: MAKEINTRESOURCE(id), "#id" or a name.
NameOrOrdinal FromArgument(LPCWSTR argument);

// The entry of a module (NULL: the program), names compared without case.
const Entry* Find(HMODULE module, const NameOrOrdinal& type, const NameOrOrdinal& name);
// The data of a resource, empty when the module lacks it.
std::span<const uint8_t> Data(HMODULE module, LPCWSTR type, LPCWSTR name);

}  // namespace pocket::resources
