#include "hive_cache.h"

#include <map>
#include <set>

#include "hive.h"

namespace pocket::registry::cache {
namespace {

struct Key {
  std::optional<std::optional<std::wstring>> path;  // once read: the stored spelling, or none
  bool complete = false;                            // every value of the key is in `values`
  std::map<std::string, std::optional<Value>, std::less<>> values;  // by name identity; none: missing
};

struct Kept {
  uint64_t generation = 0;
  std::map<std::string, Key, std::less<>> keys;
  // Keys found too large to read whole. Only a hint, so it outlives the
  // store's changes: a key that grew once is likely to stay large.
  std::set<std::string, std::less<>> bulky;
};

Kept& Cache() {
  static Kept kept;
  return kept;
}

// What is kept, made current: emptied once anything was committed.
Kept& Current(store::Connection& db, uint64_t& generation) {
  generation = db.Generation();
  Kept& kept = Cache();
  if (kept.generation != generation || kept.keys.size() > kKeysKept) {
    kept.keys.clear();
    kept.generation = generation;
  }
  return kept;
}

size_t Bytes(const std::vector<Value>& values) {
  size_t bytes = 0;
  for (const Value& value : values) bytes += (value.name.size() + value.text.size()) * sizeof(wchar_t) + value.bytes.size();
  return bytes;
}

// Keeps every value of a key; the one asked for.
std::optional<Value> KeepAll(Kept& kept, std::string_view keyId, std::string_view nameId, std::vector<Value> all) {
  Key& key = kept.keys[std::string(keyId)];
  key.values.clear();
  for (Value& value : all) key.values.emplace(Identity(value.name), std::move(value));
  key.complete = true;
  auto asked = key.values.find(nameId);
  return asked == key.values.end() ? std::nullopt : asked->second;
}

std::optional<Value> Find(const std::vector<Value>& values, std::string_view nameId) {
  for (const Value& value : values)
    if (Identity(value.name) == nameId) return value;
  return std::nullopt;
}

}  // namespace

std::optional<std::wstring> KeyPath(store::Connection& db, std::string_view id,
                                    const std::function<bool(std::optional<std::wstring>&)>& read) {
  uint64_t generation = 0;
  Kept& kept = Current(db, generation);
  if (auto key = kept.keys.find(id); key != kept.keys.end() && key->second.path) return *key->second.path;
  std::optional<std::wstring> path;
  if (read(path) && db.Generation() == generation) kept.keys[std::string(id)].path = path;
  return path;
}

std::optional<Value> KeyValue(store::Connection& db, std::string_view keyId, std::string_view nameId,
                              const std::function<bool(std::vector<Value>&)>& readAll,
                              const std::function<bool(std::optional<Value>&)>& readOne) {
  uint64_t generation = 0;
  Kept& kept = Current(db, generation);
  auto key = kept.keys.find(keyId);
  if (key != kept.keys.end()) {
    if (auto value = key->second.values.find(nameId); value != key->second.values.end()) return value->second;
    if (key->second.complete) return std::nullopt;
  }
  bool untouched = key == kept.keys.end() || key->second.values.empty();
  if (std::vector<Value> all; untouched && !kept.bulky.contains(keyId) && readAll(all)) {
    bool current = db.Generation() == generation;
    bool whole = all.size() <= kKeyValuesKept;  // else the listing stopped short
    bool small = whole && Bytes(all) <= kKeyBytesKept;
    if (!small) kept.bulky.emplace(keyId);
    // The whole key answers for a missing value as well.
    if (small && current) return KeepAll(kept, keyId, nameId, std::move(all));
    if (whole) return Find(all, nameId);
  }
  std::optional<Value> value;
  if (readOne(value) && db.Generation() == generation) kept.keys[std::string(keyId)].values[std::string(nameId)] = value;
  return value;
}

}  // namespace pocket::registry::cache
