// The device password: only a salted slow hash of it is stored, in the
// store's own table (never in the registry, never in the journal).
#pragma once
#include <cstddef>
#include <string_view>

namespace pocket::password {

// The longest password the device's prompt lets a user type (its edit
// control's limit); a longer one could be set but never entered.
constexpr size_t kMaxCharacters = 63;

bool IsSet();
// Replaces any password; false when it cannot be hashed or stored.
bool Set(std::wstring_view password);
bool Clear();
// True only when a password is set and `password` is it.
bool Matches(std::wstring_view password);

}  // namespace pocket::password
