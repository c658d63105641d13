// The registry as committed in the device store, shared by every process.
// Keys are named by full paths in .reg form ("HKEY_CURRENT_USER\Software\X");
// lookups ignore case, and a key keeps the spelling it was created with.
// Each write is its own store transaction (joining an enclosing one), is
// visible to every process once it returns, and is journalled.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"
#include "value.h"

namespace pocket::registry {

// How many levels a key may lie below its root, as the platform documents.
constexpr size_t kMaxKeyDepth = 512;

// "HKEY_CURRENT_USER" / "HKEY_LOCAL_MACHINE" for the predefined roots.
std::optional<std::wstring> RootName(HKEY root);
// A path in .reg form, "HKCU"/"HKLM" accepted for the root: the canonical
// path (full root name, no empty components), or nullopt.
std::optional<std::wstring> ParsePath(std::wstring_view text);
// parent + "\" + sub, where sub may start with a backslash; nullopt when sub
// has an empty component ("a\\b") or is not a name, or the key would lie
// deeper than kMaxKeyDepth.
std::optional<std::wstring> Join(std::wstring_view parent, std::wstring_view sub);
// Lower-case identity of a path or name, as the store indexes it.
std::string Identity(std::wstring_view name);
bool IsRoot(std::wstring_view path);
// Levels below the root: 0 for a root, 1 for "HKEY_CURRENT_USER\Software".
size_t Depth(std::wstring_view path);
// True when path lies strictly below ancestor (both as Identity()).
bool IsBelow(std::string_view path, std::string_view ancestor);

// Reads. `path` must be canonical; the spelling returned is the stored one.
// The ...Of forms take the key's Identity() when the caller has it already.
std::optional<std::wstring> StoredPath(std::wstring_view path);
std::optional<std::wstring> StoredPathOf(std::string_view id);
std::optional<Value> GetValue(std::wstring_view path, std::wstring_view name);
std::optional<Value> GetValueOf(std::string_view keyId, std::wstring_view name);
std::vector<Value> Values(std::wstring_view path);  // sorted by name
std::vector<std::wstring> Subkeys(std::wstring_view path);  // names, sorted
// The key and every key below it, parents before children, siblings by name.
std::vector<std::wstring> Tree(std::wstring_view path);

// Writes; ERROR_SUCCESS or the error code.
LONG CreateKey(std::wstring_view path, bool* created = nullptr);
LONG SetValue(std::wstring_view path, const Value& value);
LONG DeleteValue(std::wstring_view path, std::wstring_view name);
LONG DeleteKey(std::wstring_view path);  // with everything below it

// A key found in the store: its identity and stored spelling.
struct StoredKey {
  std::string id;
  std::wstring path;
};
// Writes and journals a value inside the caller's store transaction, in
// which `key` was found; `nameId` is the value name's Identity().
LONG WriteValue(store::Connection& db, const StoredKey& key, std::string_view nameId, const Value& value,
                bool journalled);
void Flush(std::wstring_view path);

// The platform's first-start values are written without journal entries:
// they are the device's, not a side effect of any program.
LONG StoreQuietly(std::wstring_view path, const Value& value);
bool WriteDefaults();

}  // namespace pocket::registry
