// What this process last read of the registry, kept for as long as nothing is
// committed to the store by any process. A program reading its settings value
// by value then pays one store transaction per key, or none while the store
// is unchanged, instead of one per value; what it reads is still what every
// other process has committed.
#pragma once
#include <cstddef>
#include <functional>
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

// Each `read` answers from the store and returns false when the store could
// not answer; nothing is kept then.

// The stored spelling of the key `id`, nullopt when it does not exist: as
// read before, or through `read`.
std::optional<std::wstring> KeyPath(store::Connection& db, std::string_view id,
                                    const std::function<bool(std::optional<std::wstring>&)>& read);

// The value `nameId` (a name's Identity()) of the key `keyId`: as read before,
// or through `readAll` (the key's values, at most kKeyValuesKept + 1 of them)
// the first time the key is asked for, or through `readOne`.
std::optional<Value> KeyValue(store::Connection& db, std::string_view keyId, std::string_view nameId,
                              const std::function<bool(std::vector<Value>&)>& readAll,
                              const std::function<bool(std::optional<Value>&)>& readOne);

}  // namespace pocket::registry::cache
