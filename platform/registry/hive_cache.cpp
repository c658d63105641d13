#include "hive_cache.h"

#include <map>
#include <set>
#include <utility>

#include "hive.h"

namespace pocket::registry::cache {
namespace {

struct Key {
  std::optional<std::optional<std::wstring>> path;  // once read: the stored spelling, or none
  bool complete = false;                            // every value of the key is in `values`
  bool asked = false;                               // read through since it was kept
  std::map<std::string, std::optional<Value>, std::less<>> values;  // by name identity; none: missing
};

struct Kept {
  uint64_t generation = 0;
  std::map<std::string, Key, std::less<>> keys;
  // Keys found too large to read whole. Only a hint, so it outlives the
  // store's changes: a key that grew once is likely to stay large.
  std::set<std::string, std::less<>> bulky;
  // The keys asked for before the last commit, to read again together.
  std::vector<std::string> again;
};

Kept& Cache() {
  static Kept kept;
  return kept;
}

// What is kept, made current: emptied once anything was committed, the keys
// asked for meanwhile noted to be read again. Inside a store transaction
// every call empties it, and the note of the last keys asked for stays.
Kept& Current(store::Connection& db, uint64_t& generation) {
  generation = db.Generation();
  Kept& kept = Cache();
  if (kept.generation != generation || kept.keys.size() > kKeysKept) {
    if (!kept.keys.empty()) kept.again.clear();
    for (auto& [id, key] : kept.keys)
      if (key.asked && kept.again.size() < kKeysGatheredAgain) kept.again.push_back(id);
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

// True when a key's values are few and small enough to keep; a key that is
// not is noted as bulky. A listing of more than kKeyValuesKept stopped short.
bool Keepable(Kept& kept, std::string_view keyId, const std::vector<Value>& all) {
  if (all.size() <= kKeyValuesKept && Bytes(all) <= kKeyBytesKept) return true;
  kept.bulky.emplace(keyId);
  return false;
}

Key& KeepAll(Kept& kept, std::string_view keyId, std::vector<Value> all) {
  Key& key = kept.keys[std::string(keyId)];
  key.values.clear();
  for (Value& value : all) key.values.emplace(Identity(value.name), std::move(value));
  key.complete = true;
  return key;
}

std::optional<Value> Find(const std::vector<Value>& values, std::string_view nameId) {
  for (const Value& value : values)
    if (Identity(value.name) == nameId) return value;
  return std::nullopt;
}

// A program reads the same keys again after a commit (its settings, loaded
// after it saved them): read together in one view of the store, they take
// the store's read lock once, rather than once for each key and its values.
void GatherAgain(store::Connection& db, Kept& kept, uint64_t generation, const Reads& reads) {
  if (kept.again.empty() || db.InTransaction()) return;
  struct Read {
    std::string id;
    std::optional<std::wstring> path;
    std::optional<std::vector<Value>> values;
  };
  std::vector<Read> read;
  {
    store::ReadView view(db);
    for (std::string& id : std::exchange(kept.again, {})) {
      Read& key = read.emplace_back(Read{std::move(id), std::nullopt, std::nullopt});
      if (!reads.path(db, key.id, key.path)) return;
      if (!key.path || kept.bulky.contains(key.id)) continue;
      if (!reads.values(db, key.id, key.values.emplace())) return;
    }
  }
  if (db.Generation() != generation) return;
  for (Read& key : read) {
    kept.keys[key.id].path = std::move(key.path);
    if (key.values && Keepable(kept, key.id, *key.values)) KeepAll(kept, key.id, std::move(*key.values));
  }
}

// A key as kept; when it is not, the keys asked for before the last commit
// are read again first. keys.end() when it is still not kept.
std::map<std::string, Key, std::less<>>::iterator Lookup(store::Connection& db, Kept& kept, uint64_t generation,
                                                         std::string_view id, const Reads& reads) {
  if (auto key = kept.keys.find(id); key != kept.keys.end()) return key;
  GatherAgain(db, kept, generation, reads);
  return kept.keys.find(id);
}

}  // namespace

std::optional<std::wstring> KeyPath(store::Connection& db, std::string_view id, const Reads& reads) {
  uint64_t generation = 0;
  Kept& kept = Current(db, generation);
  auto key = Lookup(db, kept, generation, id, reads);
  if (key != kept.keys.end() && key->second.path) {
    key->second.asked = true;
    return *key->second.path;
  }
  std::optional<std::wstring> path;
  if (reads.path(db, id, path) && db.Generation() == generation) {
    Key& kept_key = kept.keys[std::string(id)];
    kept_key.path = path;
    kept_key.asked = true;
  }
  return path;
}

std::optional<Value> KeyValue(store::Connection& db, std::string_view keyId, std::string_view nameId,
                              const Reads& reads) {
  uint64_t generation = 0;
  Kept& kept = Current(db, generation);
  auto key = Lookup(db, kept, generation, keyId, reads);
  if (key != kept.keys.end()) {
    key->second.asked = true;
    if (auto value = key->second.values.find(nameId); value != key->second.values.end()) return value->second;
    if (key->second.complete) return std::nullopt;
  }
  bool untouched = key == kept.keys.end() || key->second.values.empty();
  if (std::vector<Value> all; untouched && !kept.bulky.contains(keyId) && reads.values(db, keyId, all)) {
    // The whole key answers for a missing value as well.
    if (Keepable(kept, keyId, all) && db.Generation() == generation) {
      Key& whole = KeepAll(kept, keyId, std::move(all));
      whole.asked = true;
      auto asked = whole.values.find(nameId);
      return asked == whole.values.end() ? std::nullopt : asked->second;
    }
    if (all.size() <= kKeyValuesKept) return Find(all, nameId);
  }
  std::optional<Value> value;
  if (reads.value(db, keyId, nameId, value) && db.Generation() == generation) {
    Key& kept_key = kept.keys[std::string(keyId)];
    kept_key.values[std::string(nameId)] = value;
    kept_key.asked = true;
  }
  return value;
}

}  // namespace pocket::registry::cache
