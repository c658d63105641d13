// What this process last read of the registry, kept for as long as nothing is
// committed to the store by any process. A program reading its settings value
// by value then pays one store transaction per key, or none while the store
// is unchanged, instead of one per value, and after a commit one for all the
// keys it was reading; what it reads is still what every other process has
// committed.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"
#include "value.h"

namespace pocket::registry::cache {

// A key's values are read all together on first use, unless the key holds
// more than these: then each value is read when asked for.
constexpr size_t kKeyValuesKept = 256;
constexpr size_t kKeyBytesKept = 64 * 1024;
// Past this many keys, what was kept is dropped and gathered afresh.
constexpr size_t kKeysKept = 4096;
// Once something is committed, up to this many of the keys read since the
// last commit are read again together on the next read.
constexpr size_t kKeysGatheredAgain = 64;

// How the store is read, by key identity. Each answers false when the store
// could not answer; nothing is kept then.
struct Reads {
  // The stored spelling of a key, nullopt when it does not exist.
  bool (*path)(store::Connection& db, std::string_view keyId, std::optional<std::wstring>& path);
  // A key's values, at most kKeyValuesKept + 1 of them.
  bool (*values)(store::Connection& db, std::string_view keyId, std::vector<Value>& values);
  // One value, named by its name's Identity().
  bool (*value)(store::Connection& db, std::string_view keyId, std::string_view nameId, std::optional<Value>& value);
};

// The stored spelling of the key `id`, nullopt when it does not exist.
std::optional<std::wstring> KeyPath(store::Connection& db, std::string_view id, const Reads& reads);

// The value `nameId` (a name's Identity()) of the key `keyId`: the key's
// values are read all together the first time it is asked for, unless it is
// too large; then each value is read when asked for.
std::optional<Value> KeyValue(store::Connection& db, std::string_view keyId, std::string_view nameId,
                              const Reads& reads);

}  // namespace pocket::registry::cache
