/*
 * Reads and writes the registry editor's .reg text. Export writes the header, then each key's
 * bracketed path and its values, choosing for each value a quoted string, dword: or hex data
 * wrapped over several lines. Import first turns the file's bytes into text by byte-order mark or
 * by zero bytes. LineReader then joins hex continuation lines, ParseLine and ParseData decode each
 * logical line into a RegEntry through Cursor, and ParseRegFile tracks the open key so that value
 * lines land on it. ApplyRegFile replays the entries into one Transaction and commits it once.
 */
#include "reg_file.h"

#include <algorithm>
#include <cwctype>

#include "hive.h"
#include "kernel/text.h"
#include "transaction.h"

namespace pocket::registry {
namespace {

// ParseRegFile compares the first non-blank, non-comment line with this exactly, case included,
// after trimming spaces and tabs at both ends.
constexpr std::wstring_view kHeader = L"Windows Registry Editor Version 5.00";
// The editor wraps hex data so that no line grows past 80 characters.
constexpr size_t kWrapColumn = 76;

// Backslashes and double quotes get a backslash before them, the only two escapes Cursor::Quoted
// reads back; a"b\c becomes "a\"b\\c".
std::wstring Quote(std::wstring_view text) {
  std::wstring quoted = L"\"";
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'"') quoted += L'\\';
    quoted += c;
  }
  return quoted + L'"';
}

// A string the quoted form cannot carry goes out as hex(1) instead.
bool Quotable(const Value& value) {
  // Only REG_SZ can qualify. A CR or LF would split the line when read back, and text holding one,
  // or an embedded NUL, goes out as hex, as does every REG_EXPAND_SZ and REG_MULTI_SZ.
  return value.type == REG_SZ && value.text.find_first_of(std::wstring_view(L"\r\n\0", 3)) == std::wstring::npos;
}

// Fills from the last digit leftward, four bits per digit, so the number comes out zero-padded or
// cut to exactly `digits` digits; Hex(0x1F, 4) gives "001f".
std::wstring Hex(unsigned number, int digits) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text(static_cast<size_t>(digits), L'0');
  for (int i = digits - 1; i >= 0; --i, number >>= 4) text[static_cast<size_t>(i)] = kDigits[number & 15];
  return text;
}

std::wstring TypeDigits(DWORD type) {
  // Uses the fewest digits that show the whole type: 7 stays "7", while 0x10 passes the loop once
  // (0x10 >> 4 is 1), stops at 0x10 >> 8 and gives "10".
  int digits = 1;
  while (digits < 8 && (type >> (4 * digits))) ++digits;
  return Hex(type, digits);
}

std::wstring HexData(std::wstring line, const std::vector<uint8_t>& bytes) {
  // Bytes go out as two-digit hex joined by commas. After each comma, once the current line is
  // longer than kWrapColumn, a backslash, a line break and a two-space indent follow, which
  // LineReader joins back. Before the first break, rfind gives npos and the unsigned subtraction
  // wraps to the whole length, so the first line is measured the same way. The last byte gets no
  // comma, so the data never ends in a continuation.
  for (size_t i = 0; i < bytes.size(); ++i) {
    line += Hex(bytes[i], 2);
    if (i + 1 == bytes.size()) break;
    line += L',';
    if (line.size() - line.rfind(L'\n') - 1 > kWrapColumn) line += L"\\\n  ";
  }
  return line;
}

// --- reading ---

// The first line (from 1) that does not decode as what it claims to be
// (`decodes` says, by the round trip of its text); 0 when every line does.
template <typename Text, typename Decodes>
int FirstUndecodableLine(const Text& text, Decodes decodes) {
  using View = std::basic_string_view<typename Text::value_type>;
  const View all(text);
  int line = 1;
  // Runs while start <= size, so the piece after the last '\n' is checked too, even when empty. A
  // line fails when its text changes on the round trip through `decodes`.
  for (size_t start = 0; start <= all.size(); ++line) {
    const size_t end = std::min(all.find(typename Text::value_type('\n'), start), all.size());
    if (!decodes(all.substr(start, end - start))) return line;
    start = end + 1;
  }
  return 0;
}

// Walks the text once and turns physical lines into logical ones; line_ counts the physical lines
// consumed, so each logical line reports the line it began on.
class LineReader {
 public:
  explicit LineReader(std::wstring_view text) : text_(text) {}
  // The next logical line (continuations joined); false at the end.
  bool Next(std::wstring& line, int& number) {
    if (pos_ >= text_.size()) return false;
    number = line_ + 1;
    line.clear();
    bool first = true;
    while (pos_ < text_.size()) {
      size_t end = std::min(text_.find(L'\n', pos_), text_.size());
      std::wstring_view part = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
      ++line_;
      // A CR before the LF is dropped, so CRLF and LF files read alike.
      if (!part.empty() && part.back() == L'\r') part.remove_suffix(1);
      // Continuation lines lose their leading indent, which undoes the two spaces HexData adds.
      if (!first) part.remove_prefix(std::min(part.find_first_not_of(L" \t"), part.size()));
      first = false;
      // A trailing backslash joins the next line only inside hex data. Any other line ends here,
      // backslash and all, and so does any line when the text runs out.
      if (part.empty() || part.back() != L'\\' || !IsHexLine(line, part)) {
        line += part;
        break;
      }
      part.remove_suffix(1);
      line += part;
    }
    return true;
  }

 private:
  // Only hex data continues on the next line; a quoted string may end in '\'.
  static bool IsHexLine(const std::wstring& sofar, std::wstring_view part) {
    std::wstring whole = sofar + std::wstring(part);
    size_t equals = whole.rfind(L"=hex");
    return equals != std::wstring::npos && whole.find(L'"', equals) == std::wstring::npos;
  }

  std::wstring_view text_;
  size_t pos_ = 0;
  int line_ = 0;
};

// Consumes a logical line from the left. Each step either advances rest or returns false, and Fail
// keeps the reason in error for ParseLine to report.
struct Cursor {
  std::wstring_view rest;
  std::string error;

  void SkipSpace() { rest.remove_prefix(std::min(rest.find_first_not_of(L" \t"), rest.size())); }
  bool Take(std::wstring_view token) {
    // Matches without regard to case, so dword:, DWORD: and HEX(2): all parse.
    if (rest.size() < token.size() || text::CompareNoCase(rest.substr(0, token.size()), token) != 0) return false;
    rest.remove_prefix(token.size());
    return true;
  }
  bool Fail(std::string reason) {
    error = std::move(reason);
    return false;
  }
  bool Quoted(std::wstring& out) {
    if (!Take(L"\"")) return Fail("expected a quoted string");
    out.clear();
    while (!rest.empty()) {
      wchar_t c = rest.front();
      rest.remove_prefix(1);
      if (c == L'"') return true;
      if (c == L'\\') {
        if (rest.empty() || (rest.front() != L'\\' && rest.front() != L'"'))
          return Fail("unknown escape in a quoted string (only \\\\ and \\\" are allowed)");
        c = rest.front();
        rest.remove_prefix(1);
      }
      out += c;
    }
    return Fail("quoted string not closed");
  }
  bool HexNumber(size_t maxDigits, unsigned& number) {
    size_t digits = 0;
    number = 0;
    while (digits < rest.size() && std::iswxdigit(static_cast<wint_t>(rest[digits]))) {
      wchar_t c = rest[digits];
      // Reads every hex digit present, then rejects an empty run or one longer than maxDigits,
      // leaving rest untouched. (c | 0x20) folds A–F to a–f, so "Ff" gives 15 * 16 + 15 = 255.
      number = number * 16 + static_cast<unsigned>(c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10);
      ++digits;
    }
    if (digits == 0 || digits > maxDigits) return false;
    rest.remove_prefix(digits);
    return true;
  }
  bool Bytes(std::vector<uint8_t>& bytes) {
    SkipSpace();
    // "hex:" with nothing after it yields no bytes. A trailing comma fails later as a bad hex
    // byte.
    if (rest.empty()) return true;
    while (true) {
      SkipSpace();
      unsigned byte = 0;
      if (!HexNumber(2, byte)) return Fail("bad hex byte");
      bytes.push_back(static_cast<uint8_t>(byte));
      SkipSpace();
      if (rest.empty()) return true;
      if (!Take(L",")) return Fail("expected ',' between hex bytes");
    }
  }
  bool AtEnd() {
    SkipSpace();
    // Succeeds only on an empty remainder; otherwise Fail records the reason and returns false.
    return rest.empty() || Fail("unexpected text after the value");
  }
};

bool ParseData(Cursor& cursor, RegEntry& entry) {
  Value& value = entry.value;
  // The data after '=': "-" deletes the value, a quoted string is REG_SZ, dword: takes up to 8 hex
  // digits, hex: is REG_BINARY and hex(N): takes type N from its hex digits.
  if (cursor.Take(L"-")) {
    entry.kind = RegEntry::Kind::kDeleteValue;
    return cursor.AtEnd();
  }
  entry.kind = RegEntry::Kind::kSetValue;
  if (cursor.rest.starts_with(L"\"")) {
    value.type = REG_SZ;
    return cursor.Quoted(value.text) && cursor.AtEnd();
  }
  if (cursor.Take(L"dword:")) {
    unsigned number = 0;
    if (!cursor.HexNumber(8, number)) return cursor.Fail("dword: needs 1 to 8 hex digits");
    // The name parsed before '=' is moved into the new Value, so it survives the reassignment.
    value = Value::Dword(std::move(value.name), number);
    return cursor.AtEnd();
  }
  DWORD type = REG_BINARY;
  if (cursor.Take(L"hex(")) {
    unsigned number = 0;
    if (!cursor.HexNumber(8, number) || !cursor.Take(L")")) return cursor.Fail("bad type in hex(...)");
    type = number;
  } else if (!cursor.Take(L"hex")) {
    return cursor.Fail("unrecognised data (expected \"text\", dword:, hex:, hex(N): or -)");
  }
  if (!cursor.Take(L":")) return cursor.Fail("expected ':' after hex");
  std::vector<uint8_t> bytes;
  if (!cursor.Bytes(bytes)) return false;
  // Byte counts are checked against the type before conversion, so FromFileBytes never sees a
  // short REG_DWORD or half a UTF-16 unit.
  if (type == REG_DWORD && bytes.size() != 4) return cursor.Fail("hex(4) needs exactly 4 bytes");
  if (IsText(type) && bytes.size() % 2) return cursor.Fail("text in hex needs whole UTF-16 characters");
  // Needs no AtEnd, because Bytes consumes up to the end or fails.
  value = FromFileBytes(std::move(value.name), type, bytes);
  return true;
}

// key is the path of the open [key] section. It is null before any key line and after a [-key]
// line, and then value lines are errors.
bool ParseLine(std::wstring_view line, const std::wstring* key, RegEntry& entry, std::string& error) {
  Cursor cursor{line, {}};
  if (cursor.Take(L"[")) {
    bool remove = cursor.Take(L"-");
    std::wstring_view body = cursor.rest;
    while (!body.empty() && (body.back() == L' ' || body.back() == L'\t')) body.remove_suffix(1);
    if (body.empty() || body.back() != L']') return (error = "key line not closed with ']'", false);
    body.remove_suffix(1);
    auto path = ParsePath(body);
    // Depth is checked only after ParsePath has refused, to tell a path that is too deep apart
    // from one under another root.
    if (!path && Depth(body) > kMaxKeyDepth)
      return (error = "key deeper than " + std::to_string(kMaxKeyDepth) + " levels below its root", false);
    if (!path) return (error = "not a key under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE", false);
    if (remove && IsRoot(*path)) return (error = "a root key cannot be deleted", false);
    entry = {remove ? RegEntry::Kind::kDeleteKey : RegEntry::Kind::kKey, *path, {}};
    return true;
  }
  if (!key) return (error = "value before any [key] line", false);
  entry.path = *key;
  // "@" names the default value and leaves the name empty; FormatRegValue writes an empty name
  // back as @.
  if (!cursor.Take(L"@") && !cursor.Quoted(entry.value.name)) {
    error = "expected \"name\"= or @=";
    return false;
  }
  cursor.SkipSpace();
  if (!cursor.Take(L"=")) return (error = "expected '=' after the value name", false);
  cursor.SkipSpace();
  if (!ParseData(cursor, entry)) return (error = cursor.error, false);
  return true;
}

}  // namespace

std::wstring FormatRegValue(const Value& value) {
  // REG_DWORD always goes out with eight digits (10 becomes dword:0000000a). REG_SZ that Quotable
  // accepts goes out quoted. Everything else goes as hex: for REG_BINARY, or as hex(N): through
  // TypeDigits, so REG_EXPAND_SZ becomes hex(2):.
  std::wstring line = value.name.empty() ? L"@" : Quote(value.name);
  line += L'=';
  if (value.type == REG_DWORD) return line + L"dword:" + Hex(value.number, 8);
  if (Quotable(value)) return line + Quote(value.text);
  line += value.type == REG_BINARY ? L"hex:" : L"hex(" + TypeDigits(value.type) + L"):";
  return HexData(std::move(line), ToFileBytes(value));
}

std::wstring FormatRegFile(const std::vector<std::wstring>& paths) {
  std::wstring text = std::wstring(kHeader) + L"\n\n";
  for (const std::wstring& path : paths) {
    std::vector<Value> values = Values(path);
    // A root key without values is left out; any other key is written, even with no values.
    if (IsRoot(path) && values.empty()) continue;
    text += L'[' + path + L"]\n";
    for (const Value& value : values) text += FormatRegValue(value) + L'\n';
    text += L'\n';
  }
  return text;
}

std::optional<std::wstring> FindUnexportable(const std::vector<std::wstring>& paths) {
  // Only names are checked: value data holding line breaks is written as hex, but key paths and
  // value names always go out as plain text.
  auto breaks = [](std::wstring_view name) { return name.find_first_of(L"\r\n") != std::wstring_view::npos; };
  for (const std::wstring& path : paths) {
    if (breaks(path)) return path;
    for (const Value& value : Values(path))
      if (breaks(value.name)) return path;
  }
  return std::nullopt;
}

std::optional<std::wstring> DecodeRegFile(const std::vector<uint8_t>& bytes, RegFileError& error) {
  auto utf16 = [&](size_t start, bool little) -> std::optional<std::wstring> {
    std::u16string units;
    for (size_t i = start; i + 1 < bytes.size(); i += 2)
      units.push_back(static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
    if (int line = FirstUndecodableLine(units, [](std::u16string_view line) {
          return text::ToUtf16(text::FromUtf16(line)) == line;
        })) {
      error = {line, "not UTF-16 text: a lone surrogate"};
      return std::nullopt;
    }
    if ((bytes.size() - start) % 2) {
      // The cut byte belongs to the last line, whose number is one more than the count of '\n'.
      error = {static_cast<int>(std::count(units.begin(), units.end(), u'\n')) + 1,
               "not UTF-16 text: an odd number of bytes, the last character cut"};
      return std::nullopt;
    }
    return text::FromUtf16(units);
  };
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return utf16(2, true);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return utf16(2, false);
  // With no mark, a nonzero byte followed by a zero byte is read as UTF-16LE text that starts with
  // an ASCII character; anything else is taken as UTF-8.
  if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) return utf16(0, true);
  size_t start = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  std::string_view utf8(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
  if (int line = FirstUndecodableLine(utf8, [](std::string_view line) {
        return text::ToUtf8(text::FromUtf8(line)) == line;
      })) {
    error = {line, "not UTF-8 text"};
    return std::nullopt;
  }
  return text::FromUtf8(utf8);
}

std::vector<uint8_t> EncodeRegFile(std::wstring_view text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t unit : text::ToUtf16(text)) {
    // Each LF is preceded by a CR, which LineReader strips again on reading.
    if (unit == u'\n') bytes.insert(bytes.end(), {'\r', 0});
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

bool ParseRegFile(std::wstring_view text, std::vector<RegEntry>& entries, RegFileError& error) {
  entries.clear();
  LineReader reader(text);
  std::wstring line;
  int number = 0;
  bool header = false;
  // key points at currentKey, a copy kept apart from entries, so it stays valid while entries
  // grows.
  const std::wstring* key = nullptr;
  std::wstring currentKey;
  while (reader.Next(line, number)) {
    std::wstring_view trimmed = line;
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(L" \t"), trimmed.size()));
    // Blank lines and ';' comments are skipped everywhere, before the header too.
    if (trimmed.empty() || trimmed.front() == L';') continue;
    if (!header) {
      while (!trimmed.empty() && (trimmed.back() == L' ' || trimmed.back() == L'\t')) trimmed.remove_suffix(1);
      if (trimmed != kHeader) {
        error = {number, "not a registry file: the first line must be \"Windows Registry Editor Version 5.00\""};
        return false;
      }
      header = true;
      continue;
    }
    RegEntry entry{};
    if (!ParseLine(trimmed, key, entry, error.reason)) {
      error.line = number;
      // On error the caller gets no partial list, only the line number and reason.
      entries.clear();
      return false;
    }
    if (entry.kind == RegEntry::Kind::kKey) {
      currentKey = entry.path;
      key = &currentKey;
    } else if (entry.kind == RegEntry::Kind::kDeleteKey) {
      // After [-key], value lines need a fresh [key] line before them.
      key = nullptr;
    }
    entries.push_back(std::move(entry));
  }
  // Reached when the text is empty or holds only blank lines and comments.
  if (!header) {
    error = {1, "not a registry file: it is empty"};
    return false;
  }
  return true;
}

long ApplyRegFile(const std::vector<RegEntry>& entries, const std::function<void(size_t)>& applied) {
  Transaction transaction;
  size_t done = 0;
  for (const RegEntry& entry : entries) {
    // applied hears 1 to n before each entry is queued; nothing reaches the store before Commit.
    if (applied) applied(++done);
    switch (entry.kind) {
      case RegEntry::Kind::kKey: transaction.CreateKey(entry.path); break;
      case RegEntry::Kind::kDeleteKey: transaction.DeleteKey(entry.path); break;
      case RegEntry::Kind::kSetValue: transaction.SetValue(entry.path, entry.value); break;
      case RegEntry::Kind::kDeleteValue: transaction.DeleteValue(entry.path, entry.value.name); break;
    }
  }
  // Commit's result is returned. On failure, Transaction's destructor discards the queued writes,
  // so none of the entries apply.
  return transaction.Commit();
}

}  // namespace pocket::registry
