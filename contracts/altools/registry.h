// Registry wrapper of the support library: one object, one open key. All
// writes made through one object form one registry transaction, made visible
// and permanent together by FlushKey() or the destructor, so a save made
// through one object is all or nothing.
#pragma once
#include <windows.h>

class CRegistry {
 public:
  CRegistry();
  // Mode 1 opens keys for reading only; writes through it fail.
  explicit CRegistry(int type);
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;
  ~CRegistry();

  // Opens (creating if missing) path under root; replaces the open key.
  LONG OpenKey(HKEY root, LPCWSTR path, DWORD* disposition = nullptr);

  LONG QueryValue(LPCWSTR name, DWORD& number);
  // size is the capacity of text in characters, the terminator included; 0
  // sets no bound. A value that does not fit, or is not a string, fails and
  // leaves text unchanged. Prefer the array form, which knows the capacity.
  LONG QueryValue(LPCWSTR name, LPWSTR text, DWORD size);
  template <size_t N>
  LONG QueryValue(LPCWSTR name, WCHAR (&text)[N]) {
    return QueryValue(name, text, static_cast<DWORD>(N));
  }

  LONG SetValue(LPCWSTR name, DWORD number);
  // Plain int and BOOL arguments (a literal 0 among them) are numbers too.
  LONG SetValue(LPCWSTR name, int number) { return SetValue(name, static_cast<DWORD>(number)); }
  LONG SetValue(LPCWSTR name, LPCWSTR text);
  // An absent value is no error.
  LONG DeleteValue(LPCWSTR name);
  // Commits every write made through this object so far.
  LONG FlushKey();
  // The first store failure (IsStoreFailure) any call of this object met,
  // else ERROR_SUCCESS: a whole load or save is checked once, at its end.
  LONG StoreFailure() const { return storeFailure_; }

 private:
  void CloseKey();
  LONG Commit();
  LONG Noted(LONG result);
  BOOL ReadOnly() const { return type_ == 1; }

  int type_ = 0;
  LONG storeFailure_ = ERROR_SUCCESS;
  HANDLE transaction_ = nullptr;
  HKEY key_ = nullptr;
};

// Reads a string value into text (capacity MAX_PATH characters unless the
// array form says otherwise); on failure text is unchanged and the last
// error says why.
BOOL GetFromRegistrySZ(HKEY root, LPCWSTR path, LPCWSTR name, LPWSTR text, DWORD size = MAX_PATH);
template <size_t N>
BOOL GetFromRegistrySZ(HKEY root, LPCWSTR path, LPCWSTR name, WCHAR (&text)[N]) {
  return GetFromRegistrySZ(root, path, name, text, static_cast<DWORD>(N));
}
