/*
 * Tests reading and writing registry editor files and applying them to the device registry.
 * ParseRegFile turns text into key and value entries, or reports a 1-based line and reason and
 * returns nothing; FormatRegValue and FormatRegFile produce the editor's text, and EncodeRegFile
 * and DecodeRegFile convert between that text and file bytes. The round-trip fixture exports the
 * whole registry, re-imports it into a fresh device directory, and expects an identical export.
 * Parsing, formatting and encoding are tested without a device; applying needs one.
 */
#include <cstdlib>
#include <filesystem>

#include "kernel/text.h"
#include "registry/hive.h"
#include "registry/reg_file.h"
#include "store/store.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using registry::RegEntry;
using registry::Value;

const std::wstring kHeader = L"Windows Registry Editor Version 5.00\n\n";

// Lets byte lists be written as small int literals without a cast on each element.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) { return {list.begin(), list.end()}; }

TEST(RegFile, ReadsTrickyLines) {
  struct Case {
    const wchar_t* line;
    RegEntry::Kind kind;
    Value value;
  };
  const Case cases[] = {
      {L"\"Plain\"=\"text\"", RegEntry::Kind::kSetValue, Value::String(L"Plain", L"text")},
      {L"@=\"default\"", RegEntry::Kind::kSetValue, Value::String(L"", L"default")},
      {L"\"Q\\\"uote\"=\"a \\\"b\\\" c:\\\\d\\\\\"", RegEntry::Kind::kSetValue,
       Value::String(L"Q\"uote", L"a \"b\" c:\\d\\")},
      {L"\"Semi\"=\"a;b\" ", RegEntry::Kind::kSetValue, Value::String(L"Semi", L"a;b")},
      {L"\"Eq\" = \"x=y\"", RegEntry::Kind::kSetValue, Value::String(L"Eq", L"x=y")},
      {L"\"Empty\"=\"\"", RegEntry::Kind::kSetValue, Value::String(L"Empty", L"")},
      {L"\"Word\"=dword:0000001F", RegEntry::Kind::kSetValue, Value::Dword(L"Word", 31)},
      {L"\"Short\"=dword:ff", RegEntry::Kind::kSetValue, Value::Dword(L"Short", 255)},
      {L"\"Max\"=DWORD:ffffffff", RegEntry::Kind::kSetValue, Value::Dword(L"Max", 0xffffffff)},
      {L"\"Bin\"=hex:00,Ff, 10", RegEntry::Kind::kSetValue, Value::Bytes(L"Bin", REG_BINARY, Bytes({0, 255, 16}))},
      {L"\"NoBytes\"=hex:", RegEntry::Kind::kSetValue, Value::Bytes(L"NoBytes", REG_BINARY, {})},
      {L"\"Wrapped\"=hex:01,02,\\\n  03,04", RegEntry::Kind::kSetValue,
       Value::Bytes(L"Wrapped", REG_BINARY, Bytes({1, 2, 3, 4}))},
      {L"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00", RegEntry::Kind::kSetValue,
       Value::String(L"Multi", std::wstring(L"a\0b\0\0", 5), REG_MULTI_SZ)},
      {L"\"Expand\"=hex(2):25,00,78,00,25,00,00,00", RegEntry::Kind::kSetValue,
       Value::String(L"Expand", L"%x%", REG_EXPAND_SZ)},
      {L"\"Num\"=hex(4):01,00,00,00", RegEntry::Kind::kSetValue, Value::Dword(L"Num", 1)},
      {L"\"Q\"=hex(b):01,00,00,00,00,00,00,00", RegEntry::Kind::kSetValue,
       Value::Bytes(L"Q", REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0}))},
      {L"\"Gone\"=-", RegEntry::Kind::kDeleteValue, Value::String(L"Gone", L"", REG_NONE)},
      {L"\"Ünïcode ✓\"=\"日本\"", RegEntry::Kind::kSetValue, Value::String(L"Ünïcode ✓", L"日本")},
  };
  for (const Case& c : cases) {
    std::vector<RegEntry> entries;
    registry::RegFileError error;
    // The test file has the header, one key and the case line, so the parse must yield exactly the
    // key entry and one value entry.
    std::wstring file = kHeader + L"[HKCU\\Software\\T]\n" + c.line + L"\n";
    ASSERT_TRUE(registry::ParseRegFile(file, entries, error)) << text::ToUtf8(c.line) << ": " << error.reason;
    ASSERT_EQ(entries.size(), 2u);
    // The HKCU abbreviation is stored expanded to HKEY_CURRENT_USER.
    EXPECT_EQ(entries[1].path, L"HKEY_CURRENT_USER\\Software\\T");
    EXPECT_EQ(entries[1].kind, c.kind) << text::ToUtf8(c.line);
    Value expected = c.value;
    // A deleted value carries no type, so the expected type is REG_NONE whatever the case lists.
    if (c.kind == RegEntry::Kind::kDeleteValue) expected.type = REG_NONE;
    EXPECT_EQ(entries[1].value, expected) << text::ToUtf8(c.line);
  }
}

TEST(RegFile, RefusesMalformedFilesWithLineAndReason) {
  struct Case {
    std::wstring file;
    int line;
    const char* reason;  // a part of the message
  };
  // Only HKEY_CURRENT_USER-style roots are accepted, empty path parts and deleting a root are
  // refused, and malformed numbers, bytes and quoting each name their problem.
  const Case cases[] = {
      {L"REGEDIT4\n\n[HKCU\\A]\n", 1, "first line"},
      {L"", 1, "empty"},
      {kHeader + L"\"x\"=\"y\"\n", 3, "before any [key]"},
      {kHeader + L"[HKCU\\A\n", 3, "']'"},
      {kHeader + L"[HKEY_CLASSES_ROOT\\A]\n", 3, "HKEY_CURRENT_USER"},
      {kHeader + L"[HKCU\\A\\\\B]\n", 3, "HKEY_CURRENT_USER"},
      {kHeader + L"[-HKLM]\n", 3, "root"},
      // Values after a deleted key belong to no key, not to the key before it.
      {kHeader + L"[HKCU\\A]\n\"x\"=dword:1\n[-HKCU\\B]\n\"y\"=dword:2\n", 6, "before any [key]"},
      {kHeader + L"[HKCU\\A]\n\"x\"=\"unclosed\n", 4, "not closed"},
      {kHeader + L"[HKCU\\A]\n\"x\"=\"a\"b\"\n", 4, "after the value"},
      {kHeader + L"[HKCU\\A]\n\"x\"=\"bad \\n escape\"\n", 4, "escape"},
      {kHeader + L"[HKCU\\A]\n\"x\"=dword:123456789\n", 4, "dword"},
      {kHeader + L"[HKCU\\A]\n\"x\"=dword:\n", 4, "dword"},
      {kHeader + L"[HKCU\\A]\n\"x\"=dword:12 34\n", 4, "after the value"},
      {kHeader + L"[HKCU\\A]\n\"x\"=hex:0g\n", 4, "hex byte"},
      {kHeader + L"[HKCU\\A]\n\"x\"=hex:123\n", 4, "hex byte"},
      {kHeader + L"[HKCU\\A]\n\"x\"=hex:01,,02\n", 4, "hex byte"},
      {kHeader + L"[HKCU\\A]\n\"x\"=hex(4):01,02\n", 4, "4 bytes"},
      {kHeader + L"[HKCU\\A]\n\"x\"=hex(7):61\n", 4, "UTF-16"},
      {kHeader + L"[HKCU\\A]\n\"x\"=qword:1\n", 4, "unrecognised"},
      {kHeader + L"[HKCU\\A]\nx=\"y\"\n", 4, "\"name\"="},
      {kHeader + L"[HKCU\\A]\n\"x\"\"y\"\n", 4, "'='"},
      {kHeader + L"[HKCU\\A]\n\"ok\"=hex:01,\\\n  02,\\\n  zz\n\"y\"=\"z\"\n", 4, "hex byte"},
      {kHeader + L"[HKCU\\A]\n\"ok\"=dword:1\n\n\n\"bad\"=dword:x\n", 7, "dword"},
  };
  for (const Case& c : cases) {
    std::vector<RegEntry> entries;
    registry::RegFileError error;
    EXPECT_FALSE(registry::ParseRegFile(c.file, entries, error)) << text::ToUtf8(c.file);
    EXPECT_EQ(error.line, c.line) << text::ToUtf8(c.file);
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    // A failed parse returns no entries at all, even for lines parsed before the error.
    EXPECT_TRUE(entries.empty());
  }
}

TEST(RegFile, WritesValuesAsTheEditorDoes) {
  struct Case {
    Value value;
    const wchar_t* line;
  };
  // Hex digits are written lowercase, dwords with eight digits, and the default value as @.
  const Case cases[] = {
      {Value::String(L"", L"x"), L"@=\"x\""},
      {Value::String(L"Path", L"\\Program Files\\\"A\""), L"\"Path\"=\"\\\\Program Files\\\\\\\"A\\\"\""},
      {Value::Dword(L"N", 0xAB), L"\"N\"=dword:000000ab"},
      {Value::Bytes(L"B", REG_BINARY, Bytes({0, 0x7f})), L"\"B\"=hex:00,7f"},
      {Value::String(L"Two\nLines", L"a\nb"), L"\"Two\nLines\"=hex(1):61,00,0a,00,62,00,00,00"},
      {Value::String(L"M", std::wstring(L"a\0\0", 3), REG_MULTI_SZ), L"\"M\"=hex(7):61,00,00,00,00,00"},
      {Value::Bytes(L"Odd", 0x1234, Bytes({1})), L"\"Odd\"=hex(1234):01"},
      {Value::Bytes(L"Long", REG_BINARY, std::vector<uint8_t>(30, 0xee)),
       L"\"Long\"=hex:ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,ee,\\\n"
       L"  ee,ee,ee,ee,ee,ee,ee,ee"},
  };
  for (const Case& c : cases) EXPECT_EQ(registry::FormatRegValue(c.value), c.line);
}

TEST(RegFile, EncodingsAreRecognised) {
  const std::wstring text = kHeader + L"[HKCU\\Ä]\n";
  // Encoding emits UTF-16 little-endian with the FF FE byte-order mark.
  std::vector<uint8_t> utf16 = registry::EncodeRegFile(text);
  ASSERT_GE(utf16.size(), 4u);
  EXPECT_EQ(utf16[0], 0xFF);
  EXPECT_EQ(utf16[1], 0xFE);
  std::wstring crlf = kHeader + L"[HKCU\\Ä]\n";
  // Inserts \r before each \n and steps past both, because encoding turns each \n into \r\n and
  // decoding keeps the \r.
  for (size_t at = 0; (at = crlf.find(L'\n', at)) != std::wstring::npos; at += 2) crlf.insert(at, 1, L'\r');
  EXPECT_EQ(registry::DecodeRegFile(utf16), crlf);

  std::string utf8 = text::ToUtf8(text);
  std::vector<uint8_t> plain(utf8.begin(), utf8.end());
  std::vector<uint8_t> bom = {0xEF, 0xBB, 0xBF};
  bom.insert(bom.end(), plain.begin(), plain.end());
  std::vector<uint8_t> bigEndian = {0xFE, 0xFF};
  std::vector<uint8_t> noBom;
  for (char16_t unit : text::ToUtf16(text)) {
    bigEndian.insert(bigEndian.end(), {static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit & 0xFF)});
    noBom.insert(noBom.end(), {static_cast<uint8_t>(unit & 0xFF), static_cast<uint8_t>(unit >> 8)});
  }
  // UTF-8 with or without a BOM, UTF-16 big-endian with a BOM, and little-endian without one all
  // decode to the same text.
  for (const auto& bytes : {plain, bom, bigEndian, noBom}) EXPECT_EQ(registry::DecodeRegFile(bytes), text);
}

class RegFileRoundTrip : public testing::DeviceTest {};

// Collects every key path under both roots and formats them as one file.
std::wstring ExportAll() {
  std::vector<std::wstring> paths;
  for (const wchar_t* root : {L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE"})
    for (auto& path : registry::Tree(root)) paths.push_back(path);
  return registry::FormatRegFile(paths);
}

TEST_F(RegFileRoundTrip, ExportImportExportIsIdentical) {
  // Covers the default value, a non-ASCII string, quoting, a newline, multi-string and expand
  // strings, a wrapped blob, an empty REG_NONE value, and a key holding only a subkey.
  const std::wstring key = L"HKEY_CURRENT_USER\\Software\\Velmor\\Almanor4";
  const Value values[] = {
      Value::Dword(L"zeta", 7),
      Value::Dword(L"Alpha", 0xffffffff),
      Value::String(L"", L"default"),
      Value::String(L"lTabs", L"Calendar\u2026Tasks\u2026Contacts"),
      Value::String(L"Quote\"d", L"C:\\dir\\"),
      Value::String(L"NewLine", L"one\ntwo"),
      Value::String(L"Multi", std::wstring(L"one\0two\0\0", 9), REG_MULTI_SZ),
      Value::String(L"Expand", L"%windir%", REG_EXPAND_SZ),
      Value::Bytes(L"Blob", REG_BINARY, std::vector<uint8_t>(100, 0x5a)),
      Value::Bytes(L"Nothing", REG_NONE, {}),
  };
  ASSERT_EQ(registry::CreateKey(key + L"\\CAV"), ERROR_SUCCESS);
  ASSERT_EQ(registry::CreateKey(L"HKEY_LOCAL_MACHINE\\Empty\\Leaf"), ERROR_SUCCESS);
  for (const Value& value : values) ASSERT_EQ(registry::SetValue(key, value), ERROR_SUCCESS);
  std::wstring first = ExportAll();

  std::vector<uint8_t> file = registry::EncodeRegFile(first);
  // Closing the store and pointing POCKET_DEVICE at a new directory makes the import below land in
  // an empty device.
  store::Close();
  std::filesystem::path other = device().string() + "-other";
  setenv("POCKET_DEVICE", other.c_str(), 1);
  std::vector<RegEntry> entries;
  registry::RegFileError error;
  ASSERT_TRUE(registry::ParseRegFile(registry::DecodeRegFile(file), entries, error)) << error.line << error.reason;
  ASSERT_EQ(registry::ApplyRegFile(entries), ERROR_SUCCESS);
  std::wstring second = ExportAll();
  store::Close();
  std::filesystem::remove_all(other);
  // Compared as UTF-8 so a mismatch prints readable text.
  EXPECT_EQ(text::ToUtf8(second), text::ToUtf8(first));
  // Values are exported sorted by name, which puts Alpha directly before Blob whatever order they
  // were set in.
  EXPECT_NE(first.find(L"\"Alpha\"=dword:ffffffff\n\"Blob\"="), std::wstring::npos) << "values sorted by name";
}

TEST_F(RegFileRoundTrip, KeyDeletionAndValueDeletionApply) {
  ASSERT_EQ(registry::CreateKey(L"HKEY_CURRENT_USER\\Old\\Sub"), ERROR_SUCCESS);
  // Setting a value under a key that does not exist fails with ERROR_KEY_DELETED instead of
  // creating the key.
  ASSERT_EQ(registry::SetValue(L"HKEY_CURRENT_USER\\Keep", Value::Dword(L"x", 1)), ERROR_KEY_DELETED);
  ASSERT_EQ(registry::CreateKey(L"HKEY_CURRENT_USER\\Keep"), ERROR_SUCCESS);
  ASSERT_EQ(registry::SetValue(L"HKEY_CURRENT_USER\\Keep", Value::Dword(L"x", 1)), ERROR_SUCCESS);
  std::vector<RegEntry> entries;
  registry::RegFileError error;
  // [-HKCU\old] matches Old case-insensitively and removes it with its subkey; "X"=- deletes the
  // existing value x, and y is added.
  ASSERT_TRUE(registry::ParseRegFile(kHeader + L"[-HKCU\\old]\n[HKCU\\Keep]\n\"X\"=-\n\"y\"=dword:2\n", entries, error));
  ASSERT_EQ(registry::ApplyRegFile(entries), ERROR_SUCCESS);
  EXPECT_FALSE(registry::StoredPath(L"HKEY_CURRENT_USER\\Old"));
  EXPECT_FALSE(registry::StoredPath(L"HKEY_CURRENT_USER\\Old\\Sub"));
  auto values = registry::Values(L"HKEY_CURRENT_USER\\Keep");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], Value::Dword(L"y", 2));
}

}  // namespace
}  // namespace pocket
