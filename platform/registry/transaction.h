// A registry transaction: writes made under it are kept in the process and
// reach the store together, in one store transaction, at Commit. Until then
// only keys opened under the transaction see them, and a process that dies
// leaves the registry as it was. While it has writes, the journal holds this
// process's other entries, so that the commit shows every write in its place
// among them (see journal::hold).
#pragma once
#include <windows.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hive.h"

#include "kernel/handles.h"
#include "value.h"

namespace pocket::registry {

class Transaction : public kernel::KernelObject {
 public:
  enum class State { kActive, kCommitted, kRolledBack };

  Transaction();
  ~Transaction() override;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  State state() const { return state_; }
  // ERROR_SUCCESS, or why a write cannot be added now.
  LONG CheckActive() const;

  void CreateKey(const std::wstring& path);
  void SetValue(const std::wstring& path, const Value& value);
  void DeleteValue(const std::wstring& path, const std::wstring& name);
  void DeleteKey(const std::wstring& path);
  // Journals the flush of a key: at once while nothing is written, else in
  // its place among the writes when they land, in the same store commit.
  void FlushKey(const std::wstring& path);

  // The committed registry as this transaction sees it.
  bool KeyExists(const std::wstring& path) const;
  std::optional<Value> FindValue(const std::wstring& path, const std::wstring& name) const;
  std::vector<Value> Values(const std::wstring& path) const;
  std::vector<std::wstring> Subkeys(const std::wstring& path) const;

  // Applies every write in order in one store transaction; on failure
  // nothing of it lands and the transaction stays active.
  LONG Commit();
  void Rollback();

 private:
  enum class Kind { kCreateKey, kSetValue, kDeleteValue, kDeleteKey, kFlushKey };
  struct Write {
    Kind kind;
    std::wstring path;
    Value value;  // kSetValue; the name alone for kDeleteValue
    uint64_t journal_mark = 0;  // the journal entries held before this write
    std::string keyId, nameId;  // Identity() of path and of the value's name
  };

  // Storage for the writes, handed from one transaction to the next: a save
  // of a few hundred writes would otherwise free and regrow it each time,
  // and the heap shrink and grow with it.
  static std::vector<Write>& SpareWrites();

  void Add(Kind kind, const std::wstring& path, Value value);
  void Discard();
  LONG Apply(const Write& write, std::map<std::string, StoredKey>& found) const;

  State state_ = State::kActive;
  std::vector<Write> writes_;
  std::vector<size_t> keyWrites_;  // the kCreateKey and kDeleteKey writes, in order
  // Keys seen in the store by this transaction; the commit checks again.
  mutable std::set<std::string> storedKeys_;
};

}  // namespace pocket::registry
