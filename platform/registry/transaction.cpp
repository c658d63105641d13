#include "transaction.h"

#include <algorithm>

#include "hive.h"
#include "kernel/journal.h"
#include "store/store.h"

namespace pocket::registry {
namespace {

bool SameName(const std::wstring& a, const std::wstring& b) { return Identity(a) == Identity(b); }

}  // namespace

LONG Transaction::CheckActive() const {
  switch (state_) {
    case State::kActive: return ERROR_SUCCESS;
    case State::kCommitted: return ERROR_TRANSACTION_ALREADY_COMMITTED;
    case State::kRolledBack: return ERROR_TRANSACTION_ALREADY_ABORTED;
  }
  return ERROR_TRANSACTION_NOT_ACTIVE;
}

Transaction::~Transaction() { Discard(); }

void Transaction::Add(Kind kind, const std::wstring& path, Value value) {
  if (writes_.empty()) journal::hold::Open();
  writes_.push_back({kind, path, std::move(value), journal::hold::Mark()});
}

// Drops the writes and lets the held journal entries out.
void Transaction::Discard() {
  if (writes_.empty()) return;
  writes_.clear();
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

bool Transaction::KeyExists(const std::wstring& path) const {
  std::string id = Identity(path);
  bool exists = IsRoot(path) || StoredPath(path).has_value();
  for (const Write& write : writes_) {
    std::string target = Identity(write.path);
    if (write.kind == Kind::kCreateKey && (target == id || IsBelow(target, id))) exists = true;
    if (write.kind == Kind::kDeleteKey && (target == id || IsBelow(id, target))) exists = false;
  }
  return exists;
}

std::vector<Value> Transaction::Values(const std::wstring& path) const {
  std::string id = Identity(path);
  std::vector<Value> values = registry::Values(path);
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
        std::wstring keptName = found->name;
        *found = write.value;
        found->name = keptName;
      }
    }
  }
  std::sort(values.begin(), values.end(),
            [](const Value& a, const Value& b) { return Identity(a.name) < Identity(b.name); });
  return values;
}

std::vector<std::wstring> Transaction::Subkeys(const std::wstring& path) const {
  std::string id = Identity(path);
  std::vector<std::wstring> names = registry::Subkeys(path);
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
      if (target == id || IsBelow(id, target)) names.clear();
      if (auto child = childOf(write.path); child && child->size() + path.size() + 1 == write.path.size())
        std::erase_if(names, [&](auto& n) { return SameName(n, *child); });
    }
  }
  std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return Identity(a) < Identity(b); });
  return names;
}

LONG Transaction::Commit() {
  if (LONG error = CheckActive()) return error;
  if (writes_.empty()) {
    state_ = State::kCommitted;
    return ERROR_SUCCESS;
  }
  store::Connection* db = store::Open();
  if (!db) return ERROR_CANTWRITE;
  store::Transaction batch(*db);
  if (!batch.ok()) return ERROR_CANTWRITE;
  journal::hold::WriteBack journalled;
  for (const Write& write : writes_) {
    journalled.WriteUpTo(write.journal_mark);
    LONG result = ERROR_SUCCESS;
    switch (write.kind) {
      case Kind::kCreateKey: result = registry::CreateKey(write.path); break;
      case Kind::kSetValue: result = registry::SetValue(write.path, write.value); break;
      // Gone already (deleted by another process meanwhile) is what was asked.
      case Kind::kDeleteValue:
        result = registry::DeleteValue(write.path, write.value.name);
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
        break;
      case Kind::kDeleteKey:
        result = registry::DeleteKey(write.path);
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
        break;
    }
    if (result != ERROR_SUCCESS) {
      journalled.Failed();
      return result;
    }
  }
  if (!batch.Commit()) {
    journalled.Failed();
    return ERROR_CANTWRITE;
  }
  state_ = State::kCommitted;
  Discard();
  return ERROR_SUCCESS;
}

void Transaction::Rollback() {
  Discard();
  state_ = State::kRolledBack;
}

}  // namespace pocket::registry
