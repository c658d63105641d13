// A wide string owned by the support library.
#pragma once
#include <windows.h>

#include <string>

class CeString {
 public:
  CeString() = default;
  // A null pointer is stored as an empty string, so the conversion below never yields null.
  CeString(LPCWSTR text) : text_(text ? text : L"") {}
  CeString& operator=(LPCWSTR text) {
    text_ = text ? text : L"";
    return *this;
  }
  void Empty() { text_.clear(); }
  BOOL IsEmpty() const { return text_.empty(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  // The pointer stays valid only until this string is next assigned, emptied or destroyed.
  operator LPCWSTR() const { return text_.c_str(); }

 private:
  std::wstring text_;
};
