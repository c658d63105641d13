// Text conversions at the platform's edges. Programs use wchar_t (UTF-32 on
// this host); the store holds UTF-8; resources and .reg files hold UTF-16LE.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pocket::text {

std::string ToUtf8(std::wstring_view wide);
std::wstring FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::wstring_view wide);
std::wstring FromUtf16(std::u16string_view utf16);

// Case-insensitive comparison of names, as the platform compares keys, value
// names, classes and titles.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
std::wstring Lower(std::wstring_view text);

}  // namespace pocket::text
