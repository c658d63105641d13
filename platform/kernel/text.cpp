/*
 * Converts between wchar_t text and UTF-8 or UTF-16, and compares and lowercases names. Unpaired
 * surrogates, values above U+10FFFF and malformed UTF-8 each become U+FFFD. Every conversion
 * passes its code points through Sanitize, and the two UTF-8 directions share the same byte layout
 * of one to four bytes.
 */
#include "text.h"

#include <cwctype>

namespace pocket::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Picks the length by range; c must already be sanitized. Example: U+00E9 gives 0xC0|3 = 0xC3,
// then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t Sanitize(char32_t c) { return (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? kReplacement : c; }

}  // namespace

std::string ToUtf8(std::wstring_view wide) {
  // Most text is ASCII: its leading run is copied whole, not a byte at a time.
  size_t ascii = 0;
  while (ascii < wide.size() && static_cast<char32_t>(wide[ascii]) < 0x80) ++ascii;
  std::string out(ascii, '\0');
  for (size_t i = 0; i < ascii; ++i) out[i] = static_cast<char>(wide[i]);
  if (ascii == wide.size()) return out;
  // This covers one extra character of up to four bytes; more than that grows the string as it
  // goes.
  out.reserve(wide.size() + 3);
  for (wchar_t c : wide.substr(ascii)) AppendUtf8(out, Sanitize(static_cast<char32_t>(c)));
  return out;
}

std::wstring FromUtf8(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // Counts continuation bytes from the lead byte's pattern: 110xxxxx gives 1, 1110xxxx gives 2
    // and 11110xxx gives 3. A stray continuation byte or 0xF8–0xFF gives -1. Example: 0xC3 >> 5 is
    // 6, so extra is 1.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    // Catches a sequence cut off by the end of the input. For extra 0 the added 1 keeps this
    // false. Example: a lone "\xC3" has i=0, extra=1 and size 1, and since 1 >= 1 it becomes
    // U+FFFD.
    if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
      out += static_cast<wchar_t>(kReplacement);
      ++i;
      continue;
    }
    // 0x3F >> extra keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      out += static_cast<wchar_t>(kReplacement);
      // This advances one byte only, so the byte that broke the sequence is read again as a lead
      // byte.
      ++i;
      continue;
    }
    // Sanitize here turns surrogates encoded in UTF-8, and values above U+10FFFF from 0xF4–0xF7
    // leads, into U+FFFD.
    out += static_cast<wchar_t>(Sanitize(c));
    i += extra + 1;
  }
  return out;
}

std::u16string ToUtf16(std::wstring_view wide) {
  std::u16string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) {
    char32_t c = Sanitize(static_cast<char32_t>(w));
    // Example: U+1F600 less 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 =
    // 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::wstring FromUtf16(std::u16string_view utf16) {
  std::wstring out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    // Only a high surrogate followed by a low one is joined; any lone surrogate reaches Sanitize
    // and becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    out += static_cast<wchar_t>(Sanitize(c));
  }
  return out;
}

std::wstring Lower(std::wstring_view text) {
  std::wstring out(text);
  // towlower works one character at a time and follows the current C locale.
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

// Characters compare lowercased up to the shorter length, then the shorter string sorts first.
// Example: "abc" against "AB" answers 1.
int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = std::towlower(static_cast<wint_t>(a[i]));
    auto cb = std::towlower(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace pocket::text
