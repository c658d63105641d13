// The device password and its platform calls. Hashed with libsodium's
// crypto_pwhash (salted, slow, its parameters inside the stored string), so
// the store never holds the password itself.
#include "password.h"

#include <windows.h>

#include <sodium.h>

#include <optional>
#include <string>

#include "kernel/text.h"
#include "store/store.h"

namespace pocket::password {
namespace {

// The CHECK keeps at most one row, so writing id 1 with INSERT OR REPLACE swaps the password in
// place rather than adding a second one.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS device_password (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  hash TEXT NOT NULL);
)sql";

// Opens the store and makes sure the table exists; nullptr when either step fails.
store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "device_password", kSchema)) return nullptr;
  return db;
}

// Gives nullopt when the store cannot be opened and when no row exists; IsSet and Matches treat
// both cases the same way.
std::optional<std::string> StoredHash() {
  store::Connection* db = Store();
  if (!db) return std::nullopt;
  auto row = db->Prepare("SELECT hash FROM device_password WHERE id = 1");
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

// The UTF-8 bytes, wiped when they go.
class Secret {
 public:
  // The hash covers the UTF-8 bytes of the password. Copying is deleted so that no second buffer
  // escapes the wipe.
  explicit Secret(std::wstring_view password) : bytes_(text::ToUtf8(password)) {}
  ~Secret() { sodium_memzero(bytes_.data(), bytes_.size()); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  const char* data() const { return bytes_.data(); }
  unsigned long long size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace

bool IsSet() { return StoredHash().has_value(); }

bool Set(std::wstring_view password) {
  // sodium_init answers below 0 only on failure; calling it again after success is harmless.
  if (sodium_init() < 0) return false;
  // Holds the NUL-terminated string that carries the algorithm, its parameters, the salt and the
  // hash.
  char hash[crypto_pwhash_STRBYTES];
  Secret secret(password);
  if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  // The slow hash runs before the store is opened, so a store that cannot be opened is found only
  // after it.
  store::Connection* db = Store();
  return db && db->Prepare("INSERT OR REPLACE INTO device_password (id, hash) VALUES (1, ?1)").Bind(1, hash).Run();
}

bool Clear() {
  store::Connection* db = Store();
  return db && db->Prepare("DELETE FROM device_password").Run();
}

bool Matches(std::wstring_view password) {
  std::optional<std::string> hash = StoredHash();
  // With no stored hash this returns false before libsodium is initialised.
  if (!hash || sodium_init() < 0) return false;
  Secret secret(password);
  // The stored string supplies its own salt and parameters, so hashes made with other limits still
  // verify.
  return crypto_pwhash_str_verify(hash->c_str(), secret.data(), secret.size()) == 0;
}

}  // namespace pocket::password

using namespace pocket;

extern "C" BOOL CheckPassword(LPWSTR lpszPassword) { return lpszPassword && password::Matches(lpszPassword); }

extern "C" BOOL SetPassword(LPWSTR lpszOldPassword, LPWSTR lpszNewPassword) {
  // With a password set, the old one must match. With none set, the old one must be null; an empty
  // but non-null string fails.
  if (password::IsSet() ? !CheckPassword(lpszOldPassword) : lpszOldPassword != nullptr) return FALSE;
  // A null new password clears it.
  return lpszNewPassword ? password::Set(lpszNewPassword) : password::Clear();
}

extern "C" BOOL GetPasswordActive() { return password::IsSet(); }
