/*
 * Keeps the registry in two store tables: keys by their case-folded Identity() with the spelling
 * they were created with, and values by key identity and name identity, with name spelling, type
 * and data. Single key paths and values are read through the cache module with kReads as its
 * callbacks, while Values and Tree query the store directly. Each write runs inside InTransaction,
 * which commits only on ERROR_SUCCESS. A whole subtree is selected by one range of identities
 * between LowerBound and UpperBound.
 */
#include "hive.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "hive_cache.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "store/store.h"

namespace pocket::registry {
namespace {

// Roots never get a row in registry_keys, because CreateKey starts inserting below the root.
// StoredPath, Store and Tree therefore supply the root path themselves.
constexpr std::wstring_view kCurrentUser = L"HKEY_CURRENT_USER";
constexpr std::wstring_view kLocalMachine = L"HKEY_LOCAL_MACHINE";

// Values live in a rowid table so that their index holds the names alone:
// in a table keyed by its whole row, every search passing one large value
// would read all of it.
store::Connection* OpenHive() {
  store::Connection* db = store::Open();
  // Callers turn a null connection into an empty list, nullopt or ERROR_CANTWRITE.
  if (!db || !store::EnsureSchema(*db, "registry",
                                  "CREATE TABLE IF NOT EXISTS registry_keys (id TEXT PRIMARY KEY, path TEXT NOT NULL) "
                                  "WITHOUT ROWID;"
                                  "CREATE TABLE IF NOT EXISTS registry_values (key TEXT NOT NULL, id TEXT NOT NULL, "
                                  "name TEXT NOT NULL, type INTEGER NOT NULL, data, PRIMARY KEY (key, id))"))
    return nullptr;
  return db;
}

std::vector<std::wstring> Components(std::wstring_view path) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  // Empty components are kept, and `<=` yields a last empty one for a trailing separator or an
  // empty path. For example, "a\b" gives a and b, and "a\" gives a and "". Join relies on this to
  // refuse empty parts.
  while (start <= path.size()) {
    size_t end = std::min(path.find(L'\\', start), path.size());
    parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Orders keys parents before children, siblings by name without regard to
// case, by plain comparison: the identity with each separator made the
// lowest byte. Made once per key, so a sort costs no more for deep keys.
std::string TreeOrderKey(std::wstring_view path) {
  std::string key = Identity(path);
  // With the separator as a zero byte, a child "a\b" sorts right after "a" and before a sibling
  // "a-b". Left as '\' (0x5C), "a-b" would fall between "a" and its children.
  std::replace(key.begin(), key.end(), '\\', '\0');
  return key;
}

// Binds the typed data of a row: a number, UTF-8 text, or bytes.
void BindData(store::Statement& statement, int index, const Value& value) {
  // A DWORD is widened to int64, so values above 0x7FFFFFFF stay positive. REG_MULTI_SZ goes in as
  // a blob of its UTF-8 bytes, and other non-text types as raw bytes.
  if (value.type == REG_DWORD) {
    statement.Bind(index, static_cast<int64_t>(value.number));
  } else if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
    statement.Bind(index, text::ToUtf8(value.text));
  } else if (value.type == REG_MULTI_SZ) {
    std::string utf8 = text::ToUtf8(value.text);
    statement.BindBlob(index, utf8.data(), utf8.size());
  } else {
    statement.BindBlob(index, value.bytes.data(), value.bytes.size());
  }
}

// Reads a row of (name, type, data).
Value ReadValue(const store::Statement& row) {
  std::wstring name = text::FromUtf8(row.Text(0));
  auto type = static_cast<DWORD>(row.Int(1));
  if (type == REG_DWORD) return Value::Dword(std::move(name), static_cast<uint32_t>(row.Int(2)));
  if (IsText(type)) return Value::String(std::move(name), text::FromUtf8(row.Text(2)), type);
  return Value::Bytes(std::move(name), type, row.Blob(2));
}

// Compared bytewise, every identity strictly between id+"\" and id+"]" starts with id and a
// separator. For "…\software", the identity "…\software\x" falls inside. "…\softwarex" ('x' above
// ']') and "…\software a" (' ' below '\') fall outside.
std::string UpperBound(const std::string& id) { return id + "]"; }  // ']' follows '\' in byte order
std::string LowerBound(const std::string& id) { return id + "\\"; }

bool ReadPath(store::Connection& db, std::string_view keyId, std::optional<std::wstring>& path) {
  auto row = db.Prepare("SELECT path FROM registry_keys WHERE id = ?1");
  row.Bind(1, keyId);
  // A missing key leaves `path` unset and still answers true. False means the statement failed,
  // and then the cache keeps nothing.
  if (row.Step()) path = text::FromUtf8(row.Text(0));
  return row.ok();
}

bool ReadValues(store::Connection& db, std::string_view keyId, std::vector<Value>& values) {
  auto rows = db.Prepare("SELECT name, type, data FROM registry_values WHERE key = ?1 LIMIT ?2");
  // One row more than the cache keeps is read. An oversized key then shows kKeyValuesKept + 1
  // values, and Keepable marks it bulky without the whole key being read.
  rows.Bind(1, keyId).Bind(2, static_cast<int64_t>(cache::kKeyValuesKept + 1));
  while (rows.Step()) values.push_back(ReadValue(rows));
  return rows.ok();
}

bool ReadOneValue(store::Connection& db, std::string_view keyId, std::string_view nameId,
                  std::optional<Value>& value) {
  auto row = db.Prepare("SELECT name, type, data FROM registry_values WHERE key = ?1 AND id = ?2");
  row.Bind(1, keyId).Bind(2, nameId);
  if (row.Step()) value = ReadValue(row);
  return row.ok();
}

constexpr cache::Reads kReads{ReadPath, ReadValues, ReadOneValue};

}  // namespace

std::optional<std::wstring> RootName(HKEY root) {
  if (root == HKEY_CURRENT_USER) return std::wstring(kCurrentUser);
  if (root == HKEY_LOCAL_MACHINE) return std::wstring(kLocalMachine);
  return std::nullopt;
}

std::optional<std::wstring> ParsePath(std::wstring_view text) {
  size_t end = std::min(text.find(L'\\'), text.size());
  std::wstring_view root = text.substr(0, end);
  std::wstring full;
  if (text::CompareNoCase(root, kCurrentUser) == 0 || text::CompareNoCase(root, L"HKCU") == 0)
    full = kCurrentUser;
  else if (text::CompareNoCase(root, kLocalMachine) == 0 || text::CompareNoCase(root, L"HKLM") == 0)
    full = kLocalMachine;
  else
    return std::nullopt;
  // A bare root such as "hkcu" is complete. Otherwise Join strips the leading separator and one
  // trailing one, so "hkcu\Software\" gives "HKEY_CURRENT_USER\Software".
  if (end == text.size()) return full;
  return Join(full, text.substr(end));
}

std::optional<std::wstring> Join(std::wstring_view parent, std::wstring_view sub) {
  // Only one separator is stripped at each end. A sub ending in two separators keeps an empty last
  // component and is refused below.
  if (!sub.empty() && sub.front() == L'\\') sub.remove_prefix(1);
  if (!sub.empty() && sub.back() == L'\\') sub.remove_suffix(1);
  if (sub.empty()) return std::wstring(parent);
  std::wstring path(parent);
  for (const std::wstring& part : Components(sub)) {
    if (part.empty()) return std::nullopt;
    path += L'\\';
    path += part;
  }
  // Depth counts the parent's separators too: a root plus 512 components passes, and 513 fail.
  if (Depth(path) > kMaxKeyDepth) return std::nullopt;
  return path;
}

// Case folding must not depend on the process's locale: a program that sets
// one would otherwise fold "Ä" differently from one that does not, and miss
// keys another process created.
std::string Identity(std::wstring_view name) {
  // Names are nearly always ASCII, folded here without the locale.
  std::string ascii(name.size(), '\0');
  // Leading ASCII characters are lowered by hand, and this result is returned only when every
  // character is ASCII.
  size_t i = 0;
  for (; i < name.size() && static_cast<uint32_t>(name[i]) < 0x80; ++i)
    ascii[i] = static_cast<char>(name[i] >= L'A' && name[i] <= L'Z' ? name[i] - L'A' + L'a' : name[i]);
  if (i == name.size()) return ascii;
  // The locale is made once per process. If it cannot be made, only A to Z are folded.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  std::wstring folded(name);
  for (wchar_t& c : folded) {
    if (unicode)
      c = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), unicode));
    else if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text::ToUtf8(folded);
}

size_t Depth(std::wstring_view path) { return static_cast<size_t>(std::count(path.begin(), path.end(), L'\\')); }

bool IsRoot(std::wstring_view path) { return path.find(L'\\') == std::wstring_view::npos; }

// The separator check keeps "…\softwarex" from counting as below "…\software".
bool IsBelow(std::string_view path, std::string_view ancestor) {
  return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '\\';
}

std::optional<std::wstring> StoredPath(std::wstring_view path) {
  if (IsRoot(path)) return std::wstring(path);
  return StoredPathOf(Identity(path));
}

std::optional<std::wstring> StoredPathOf(std::string_view id) {
  store::Connection* db = OpenHive();
  if (!db) return std::nullopt;
  return cache::KeyPath(*db, id, kReads);
}

std::optional<Value> GetValue(std::wstring_view path, std::wstring_view name) {
  return GetValueOf(Identity(path), name);
}

std::optional<Value> GetValueOf(std::string_view keyId, std::wstring_view name) {
  store::Connection* db = OpenHive();
  if (!db) return std::nullopt;
  // The name is folded too, so a value is found whatever case its name is spelled in.
  return cache::KeyValue(*db, keyId, Identity(name), kReads);
}

std::vector<Value> Values(std::wstring_view path) {
  std::vector<Value> values;
  store::Connection* db = OpenHive();
  if (!db) return values;
  // Ordering by id sorts names without regard to case. A missing key gives an empty list.
  auto rows = db->Prepare("SELECT name, type, data FROM registry_values WHERE key = ?1 ORDER BY id");
  rows.Bind(1, Identity(path));
  while (rows.Step()) values.push_back(ReadValue(rows));
  return values;
}

std::vector<std::wstring> Subkeys(std::wstring_view path) {
  std::vector<std::wstring> names;
  // Tree keeps siblings in name order. Dropping the key itself (no longer than `path`) and
  // anything deeper than one level leaves the child names sorted.
  for (const std::wstring& key : Tree(path)) {
    if (key.size() <= path.size()) continue;
    std::wstring_view rest = std::wstring_view(key).substr(path.size() + 1);
    if (rest.find(L'\\') == std::wstring_view::npos) names.emplace_back(rest);
  }
  return names;
}

std::vector<std::wstring> Tree(std::wstring_view path) {
  std::vector<std::wstring> keys;
  store::Connection* db = OpenHive();
  if (!db) return keys;
  std::string id = Identity(path);
  auto rows = db->Prepare("SELECT path FROM registry_keys WHERE id = ?1 OR (id > ?2 AND id < ?3)");
  rows.Bind(1, id).Bind(2, LowerBound(id)).Bind(3, UpperBound(id));
  std::vector<std::pair<std::string, std::wstring>> ordered;
  while (rows.Step()) {
    std::wstring key = text::FromUtf8(rows.Text(0));
    ordered.emplace_back(TreeOrderKey(key), std::move(key));
  }
  // A root has no row of its own, so it is added here to head the list.
  if (IsRoot(path)) ordered.emplace_back(TreeOrderKey(path), path);
  std::sort(ordered.begin(), ordered.end());
  keys.reserve(ordered.size());
  for (auto& [order, key] : ordered) keys.push_back(std::move(key));
  return keys;
}

namespace {

// One write in a store transaction of its own: `write` gets the connection
// and answers ERROR_SUCCESS to commit; any other answer rolls back.
template <typename Write>
LONG InTransaction(Write write) {
  store::Connection* db = OpenHive();
  if (!db) return ERROR_CANTWRITE;
  store::Transaction transaction(*db);
  if (!transaction.ok()) return ERROR_CANTWRITE;
  if (LONG result = write(*db); result != ERROR_SUCCESS) return result;
  return transaction.Commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

}  // namespace

LONG CreateKey(std::wstring_view path, bool* created) {
  // `*created` is reset first and set only when the last component is inserted. An existing key
  // therefore answers ERROR_SUCCESS with false.
  if (created) *created = false;
  return InTransaction([&](store::Connection& db) -> LONG {
    // The deepest key there already is looked for from the bottom (mostly
    // the key or its parent), so a deep key costs no more than its length;
    // each missing one below it is created under its parent's stored spelling.
    auto parts = Components(path);
    size_t present = parts.size();
    std::wstring_view prefix = path;
    std::optional<std::wstring> found;
    // Take "HKEY_CURRENT_USER\A\B\C" with only A stored: present drops from 4 to 2, and found
    // holds A's stored spelling, so B and C are inserted under it. The root is never looked up;
    // with nothing found, present stops at 1 and the chain starts from parts.front().
    for (; present > 1 && !(found = StoredPath(prefix)); --present) prefix = prefix.substr(0, prefix.rfind(L'\\'));
    std::wstring stored = found ? *found : parts.front();
    for (size_t i = present; i < parts.size(); ++i) {
      std::wstring candidate = stored + L'\\' + parts[i];
      auto insert = db.Prepare("INSERT INTO registry_keys (id, path) VALUES (?1, ?2)");
      // A failed insert returns before the commit, so no part of the new chain is left behind.
      if (!insert.Bind(1, Identity(candidate)).Bind(2, text::ToUtf8(candidate)).Run()) return ERROR_CANTWRITE;
      stored = candidate;
      if (created && i + 1 == parts.size()) *created = true;
    }
    return ERROR_SUCCESS;
  });
}

namespace {

LONG Store(std::wstring_view path, const Value& value, bool journalled) {
  return InTransaction([&](store::Connection& db) -> LONG {
    std::string id = Identity(path);
    // A non-root key must already exist, and its stored spelling is what the journal records.
    auto key = IsRoot(path) ? std::optional<std::wstring>(path) : StoredPathOf(id);
    if (!key) return ERROR_KEY_DELETED;
    return WriteValue(db, {id, *key}, Identity(value.name), value, journalled);
  });
}

}  // namespace

LONG WriteValue(store::Connection& db, const StoredKey& key, std::string_view nameId, const Value& value,
                bool journalled) {
  auto upsert = db.Prepare(
      "INSERT INTO registry_values (key, id, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT (key, id) DO UPDATE SET type = excluded.type, data = excluded.data");
  upsert.Bind(1, key.id).Bind(2, nameId).Bind(3, text::ToUtf8(value.name));
  upsert.Bind(4, static_cast<int64_t>(value.type));
  BindData(upsert, 5, value);
  if (!upsert.Run()) return ERROR_CANTWRITE;
  if (journalled)
    journal::Record("registry.set", journal::Fields()
                                        .Json("data", JournalData(value))
                                        .Text("key", text::ToUtf8(key.path))
                                        .Text("type", TypeName(value.type))
                                        .Text("value", text::ToUtf8(value.name)));
  return ERROR_SUCCESS;
}

LONG SetValue(std::wstring_view path, const Value& value) { return Store(path, value, true); }

// Same write without a journal entry. WriteDefaults stores each first-start value this way after
// CreateKey.
LONG StoreQuietly(std::wstring_view path, const Value& value) { return Store(path, value, false); }

LONG DeleteValue(std::wstring_view path, std::wstring_view name) {
  return InTransaction([&](store::Connection& db) -> LONG {
    auto key = StoredPath(path);
    if (!key) return ERROR_KEY_DELETED;
    auto erase = db.Prepare("DELETE FROM registry_values WHERE key = ?1 AND id = ?2");
    if (!erase.Bind(1, Identity(path)).Bind(2, Identity(name)).Run()) return ERROR_CANTWRITE;
    // No row removed means the value was missing, and the transaction ends uncommitted with
    // ERROR_FILE_NOT_FOUND.
    if (db.Changes() == 0) return ERROR_FILE_NOT_FOUND;
    journal::Record("registry.delete", {{"key", text::ToUtf8(*key)}, {"value", text::ToUtf8(name)}});
    return ERROR_SUCCESS;
  });
}

LONG DeleteKey(std::wstring_view path) {
  if (IsRoot(path)) return ERROR_ACCESS_DENIED;
  return InTransaction([&](store::Connection& db) -> LONG {
    auto key = StoredPath(path);
    if (!key) return ERROR_FILE_NOT_FOUND;
    std::string id = Identity(path);
    // Values go first, then keys, each over the key's identity and the same range Tree uses. The
    // whole subtree goes in one transaction with one journal entry.
    for (const char* sql : {"DELETE FROM registry_values WHERE key = ?1 OR (key > ?2 AND key < ?3)",
                            "DELETE FROM registry_keys WHERE id = ?1 OR (id > ?2 AND id < ?3)"}) {
      auto erase = db.Prepare(sql);
      if (!erase.Bind(1, id).Bind(2, LowerBound(id)).Bind(3, UpperBound(id)).Run()) return ERROR_CANTWRITE;
    }
    journal::Record("registry.delete", {{"key", text::ToUtf8(*key)}});
    return ERROR_SUCCESS;
  });
}

void Flush(std::wstring_view path) {
  // Only a journal entry is written. For a key not in the store, the path is recorded as given.
  auto key = StoredPath(path);
  journal::Record("registry.flush", {{"key", text::ToUtf8(key ? *key : std::wstring(path))}});
}

}  // namespace pocket::registry
