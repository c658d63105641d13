// Property values between the platform's CEPROPVAL form and the store's.
#pragma once
#include <windbase.h>

#include <vector>

#include "objectstore.h"

namespace pocket::objectstore {

// A value as read for the caller: present with its stored type, or absent
// (reported under the identifier asked for, flagged CEDB_PROPNOTFOUND).
struct ReadValue {
  uint32_t propid = 0;
  const Value* value = nullptr;  // nullptr: absent
};

// Bytes needed to lay the values out as a CEPROPVAL array followed by the
// strings and blobs they point to.
size_t PackedSize(const std::vector<ReadValue>& values);
// Lays them out in `buffer` (at least PackedSize bytes, suitably aligned).
void Pack(const std::vector<ReadValue>& values, BYTE* buffer);

// The store's form of a value the caller passes; false for an unknown type.
bool Unpack(const CEPROPVAL& in, Property& out);

}  // namespace pocket::objectstore
