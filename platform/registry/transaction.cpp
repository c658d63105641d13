/*
 * Keeps a transaction's writes inside the process and replays them into the store at Commit. Each
 * write is recorded with the identities of its key and value name and a journal mark. The first
 * write opens the journal hold and Discard closes it, so Add and Discard stay paired as writes_
 * goes from empty to non-empty and back. KeyExists, FindValue, Values and Subkeys overlay the
 * queued writes on what the store holds. Commit runs Apply for each write inside one store
 * transaction and writes the held journal entries up to each write's mark just before that write.
 */
#include "transaction.h"

#include <algorithm>

#include "hive.h"
#include "kernel/journal.h"
#include "store/store.h"

namespace pocket::registry {
namespace {

// Names compare by Identity, the same key the write records and the sorts use.
bool SameName(const std::wstring& a, const std::wstring& b) { return Identity(a) == Identity(b); }

}  // namespace

LONG Transaction::CheckActive() const {
  switch (state_) {
    case State::kActive: return ERROR_SUCCESS;
    case State::kCommitted: return ERROR_TRANSACTION_ALREADY_COMMITTED;
    case State::kRolledBack: return ERROR_TRANSACTION_ALREADY_ABORTED;
  }
  // Any state outside the three known ones reports ERROR_TRANSACTION_NOT_ACTIVE.
  return ERROR_TRANSACTION_NOT_ACTIVE;
}

std::vector<Transaction::Write>& Transaction::SpareWrites() {
  // One buffer for the whole process, shared by every Transaction.
  static std::vector<Write> spare;
  return spare;
}

// The swap gives this transaction the spare buffer and leaves the spare holding the new, empty
// vector; a transaction made while another is alive starts with that empty one.
Transaction::Transaction() { writes_.swap(SpareWrites()); }

Transaction::~Transaction() {
  Discard();
  // Discard has already emptied writes_, so only capacity travels back, and only when it beats
  // what the spare holds now.
  if (writes_.capacity() > SpareWrites().capacity()) writes_.swap(SpareWrites());
}

void Transaction::Add(Kind kind, const std::wstring& path, Value value) {
  // The hold opens on the first write only; Discard closes it only when writes_ is non-empty, so
  // each Open meets one Close.
  if (writes_.empty()) journal::hold::Open();
  // writes_.size() before the push is the index the new write takes.
  if (kind == Kind::kCreateKey || kind == Kind::kDeleteKey) keyWrites_.push_back(writes_.size());
  // The name's identity is taken before value is moved into the record.
  std::string nameId = Identity(value.name);
  // Marking now lets Commit write every journal entry held before this write ahead of it.
  writes_.push_back({kind, path, std::move(value), journal::hold::Mark(), Identity(path), std::move(nameId)});
}

// Drops the writes and lets the held journal entries out.
void Transaction::Discard() {
  // Cleared even when nothing was written, so the store is asked again after a commit or rollback.
  storedKeys_.clear();
  if (writes_.empty()) return;
  writes_.clear();
  keyWrites_.clear();
  journal::hold::Close();
}

void Transaction::CreateKey(const std::wstring& path) { Add(Kind::kCreateKey, path, {}); }

void Transaction::SetValue(const std::wstring& path, const Value& value) { Add(Kind::kSetValue, path, value); }

void Transaction::DeleteValue(const std::wstring& path, const std::wstring& name) {
  Value named;
  named.name = name;
  Add(Kind::kDeleteValue, path, std::move(named));
}

void Transaction::DeleteKey(const std::wstring& path) { Add(Kind::kDeleteKey, path, {}); }

void Transaction::FlushKey(const std::wstring& path) {
  // With no writes there is no hold, so flushing at once keeps the journal in order.
  if (writes_.empty())
    Flush(path);
  else
    Add(Kind::kFlushKey, path, {});
}

bool Transaction::KeyExists(const std::wstring& path) const {
  std::string id = Identity(path);
  bool exists = IsRoot(path) || storedKeys_.contains(id);
  // A stored key is remembered once found; a missing one is asked about again on every call.
  if (!exists && StoredPathOf(id)) {
    exists = true;
    storedKeys_.insert(id);
  }
  // Key writes replay in order and the last one decides. Creating the key or anything below it
  // makes it exist; deleting it or an ancestor makes it gone. With A missing in the store,
  // CreateKey(A\B\C) makes KeyExists(A\B) true, and a later DeleteKey(A) makes it false.
  for (size_t index : keyWrites_) {
    const Write& write = writes_[index];
    if (write.kind == Kind::kCreateKey && (write.keyId == id || IsBelow(write.keyId, id))) exists = true;
    if (write.kind == Kind::kDeleteKey && (write.keyId == id || IsBelow(id, write.keyId))) exists = false;
  }
  return exists;
}

// The latest write that decides the value, else the store.
std::optional<Value> Transaction::FindValue(const std::wstring& path, const std::wstring& name) const {
  std::string keyId = Identity(path), nameId = Identity(name);
  // Newest first, so the first write that settles the value wins; deleting the key or an ancestor
  // settles it as absent.
  for (auto write = writes_.rbegin(); write != writes_.rend(); ++write) {
    if (write->kind == Kind::kDeleteKey && (write->keyId == keyId || IsBelow(keyId, write->keyId))) return std::nullopt;
    if (write->keyId != keyId || write->nameId != nameId) continue;
    if (write->kind == Kind::kDeleteValue) return std::nullopt;
    if (write->kind == Kind::kSetValue) {
      Value value = write->value;
      if (auto stored = GetValueOf(keyId, name)) value.name = stored->name;  // the name keeps its first spelling
      return value;
    }
  }
  return GetValueOf(keyId, name);
}

std::vector<Value> Transaction::Values(const std::wstring& path) const {
  std::string id = Identity(path);
  std::vector<Value> values = registry::Values(path);
  // Oldest first over the stored values: deleting the key or an ancestor empties the list, and
  // later sets on the key add values back.
  for (const Write& write : writes_) {
    std::string target = Identity(write.path);
    auto named = [&](const Value& v) { return SameName(v.name, write.value.name); };
    if (write.kind == Kind::kDeleteKey && (target == id || IsBelow(id, target))) values.clear();
    if (target != id) continue;
    if (write.kind == Kind::kDeleteValue) std::erase_if(values, named);
    if (write.kind == Kind::kSetValue) {
      auto found = std::find_if(values.begin(), values.end(), named);
      if (found == values.end()) {
        values.push_back(write.value);
      } else {
        // The stored spelling of the name is kept, as FindValue does.
        std::wstring keptName = found->name;
        *found = write.value;
        found->name = keptName;
      }
    }
  }
  // Sorted by name identity, whatever order the store and the writes gave.
  std::sort(values.begin(), values.end(),
            [](const Value& a, const Value& b) { return Identity(a.name) < Identity(b.name); });
  return values;
}

std::vector<std::wstring> Transaction::Subkeys(const std::wstring& path) const {
  std::string id = Identity(path);
  std::vector<std::wstring> names = registry::Subkeys(path);
  // Gives the first component of target below path; path A with target A\B\C gives B.
  auto childOf = [&](const std::wstring& target) -> std::optional<std::wstring> {
    std::string targetId = Identity(target);
    if (!IsBelow(targetId, id)) return std::nullopt;
    std::wstring rest = target.substr(path.size() + 1);
    return rest.substr(0, rest.find(L'\\'));
  };
  for (const Write& write : writes_) {
    if (write.kind == Kind::kCreateKey) {
      if (auto child = childOf(write.path)) {
        if (std::none_of(names.begin(), names.end(), [&](auto& n) { return SameName(n, *child); }))
          names.push_back(*child);
      }
    } else if (write.kind == Kind::kDeleteKey) {
      std::string target = Identity(write.path);
      // Deleting this key or an ancestor clears every name. Deleting a direct child, whose length
      // is path plus separator plus child, removes just that name; deleting a deeper key leaves
      // the child listed.
      if (target == id || IsBelow(id, target)) names.clear();
      if (auto child = childOf(write.path); child && child->size() + path.size() + 1 == write.path.size())
        std::erase_if(names, [&](auto& n) { return SameName(n, *child); });
    }
  }
  std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return Identity(a) < Identity(b); });
  return names;
}

// One write inside the commit's store transaction. Keys are looked up once
// per commit, again after any write that creates or deletes keys.
LONG Transaction::Apply(const Write& write, std::map<std::string, StoredKey>& found) const {
  switch (write.kind) {
    case Kind::kCreateKey:
      // Creating or deleting keys can change which stored keys exist, so the lookup cache is
      // dropped.
      found.clear();
      return registry::CreateKey(write.path);
    case Kind::kSetValue: {
      auto key = found.find(write.keyId);
      if (key == found.end()) {
        // A root's stored path is its own path. Any other key must exist in the store at this
        // point, else ERROR_KEY_DELETED fails the whole commit.
        auto stored = IsRoot(write.path) ? std::optional<std::wstring>(write.path) : StoredPathOf(write.keyId);
        if (!stored) return ERROR_KEY_DELETED;
        key = found.emplace(write.keyId, StoredKey{write.keyId, *stored}).first;
      }
      return WriteValue(*store::Open(), key->second, write.nameId, write.value, true);
    }
    // Gone already (deleted by another process meanwhile) is what was asked.
    case Kind::kDeleteValue: {
      LONG result = registry::DeleteValue(write.path, write.value.name);
      return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
    }
    case Kind::kDeleteKey: {
      found.clear();
      LONG result = registry::DeleteKey(write.path);
      return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
    }
    case Kind::kFlushKey:
      Flush(write.path);
      return ERROR_SUCCESS;
  }
  return ERROR_INVALID_PARAMETER;
}

LONG Transaction::Commit() {
  // Commit after a commit or rollback returns CheckActive's error.
  if (LONG error = CheckActive()) return error;
  // With no writes, nothing was held and the store is never opened.
  if (writes_.empty()) {
    state_ = State::kCommitted;
    return ERROR_SUCCESS;
  }
  store::Connection* db = store::Open();
  if (!db) return ERROR_CANTWRITE;
  store::Transaction batch(*db);
  if (!batch.ok()) return ERROR_CANTWRITE;
  journal::hold::WriteBack journalled;
  std::map<std::string, StoredKey> found;
  for (const Write& write : writes_) {
    // Journal entries held before this write go out just before it is applied.
    journalled.WriteUpTo(write.journal_mark);
    // The first failing write stops the commit; journalled hears of the failure, and state_ stays
    // kActive.
    if (LONG result = Apply(write, found)) {
      journalled.Failed();
      return result;
    }
  }
  if (!batch.Commit()) {
    journalled.Failed();
    return ERROR_CANTWRITE;
  }
  state_ = State::kCommitted;
  // State is set before Discard, which drops the writes and closes the journal hold.
  Discard();
  return ERROR_SUCCESS;
}

void Transaction::Rollback() {
  // After this, Commit returns ERROR_TRANSACTION_ALREADY_ABORTED.
  Discard();
  state_ = State::kRolledBack;
}

}  // namespace pocket::registry
