/*
 * Gives model tests a reset model and a way to reach the registry and journal without going
 * through the settings code. SetUp runs the device fixture's reset first and then returns the
 * global Settings, tab names, tab-order flag and both tables to their start state. Seed writes
 * values and flushes once. StoredNumber and StoredText read one value back. JournalLines turns
 * registry and notification entries into short lines that tests can compare.
 */
#include "model_fixture.h"

#include "kernel/journal.h"
#include "settings.h"

namespace pocket::testing {

// Every line, the last one included, ends with a newline: {"a","b"} gives "a\nb\n", and an empty
// list gives an empty string.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void ModelTest::SetUp() {
  DeviceTest::SetUp();
  Settings = SETTINGS{};
  // Clearing only the first character empties each tab name without touching the rest of its
  // buffer.
  for (auto& slot : TabNames) slot[0] = L'\0';
  TabOrderChanged = FALSE;
  // Labels and defaults stay; only the live value goes back to its row's default.
  for (ColorEntry& row : ColorTable) row.Color = row.DefaultColor;
  for (MiscOption& row : MiscOptionTable) row.Value = row.DefaultValue;
}

void ModelTest::Seed(const std::vector<Stored>& values) {
  CRegistry registry;
  for (const Stored& value : values) {
    // The key is reopened for each value, so one call may seed several keys.
    registry.OpenKey(HKEY_CURRENT_USER, value.key);
    // A set text selects the string overload; otherwise number is written, which is 0 when the
    // entry leaves it out.
    if (value.text)
      registry.SetValue(value.name, value.text->c_str());
    else
      registry.SetValue(value.name, value.number);
  }
  registry.FlushKey();
}

std::optional<DWORD> ModelTest::StoredNumber(const wchar_t* key, const wchar_t* name) {
  CRegistry registry(1);
  DWORD number = 0;
  // A key that won't open and a value that can't be read both give nullopt, so tests check absence
  // against std::nullopt.
  if (registry.OpenKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS || registry.QueryValue(name, number) != ERROR_SUCCESS)
    return std::nullopt;
  return number;
}

std::optional<std::wstring> ModelTest::StoredText(const wchar_t* key, const wchar_t* name) {
  CRegistry registry(1);
  WCHAR text[8192];
  if (registry.OpenKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS || registry.QueryValue(name, text) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

namespace {

// "HKEY_CURRENT_USER\Software\Velmor\Almanor4\CAV" -> "CAV"; the main key -> "Main".
std::string KeyTail(const std::string& key) {
  const std::string root = "Almanor4";
  // rfind finds the root's last occurrence: for a key ending in the root plus "\CAV", the tail is
  // "\CAV" and substr(1) drops the backslash.
  size_t at = key.rfind(root);
  if (at == std::string::npos) return key;
  std::string tail = key.substr(at + root.size());
  return tail.empty() ? "Main" : tail.substr(1);
}

}  // namespace

Lines ModelTest::JournalLines() {
  Lines lines;
  for (const journal::Entry& entry : journal::Read()) {
    const nlohmann::json& f = entry.fields;
    // Only dump() separates the two kinds of value: a number prints bare and a string prints
    // quoted, so set CV CV_AreaCode "512" is text.
    if (entry.event == "registry.set")
      lines.push_back("set " + KeyTail(f.value("key", "")) + " " + f.value("value", "") + " " + f["data"].dump());
    else if (entry.event == "registry.delete")
      lines.push_back("delete " + KeyTail(f.value("key", "")) + " " + f.value("value", ""));
    else if (entry.event == "registry.flush")
      lines.push_back("flush");
    else if (entry.event == "notify.event")
      lines.push_back("event " + f.value("application", "") + " " + f["notification_event"].dump());
  }
  return lines;
}

}  // namespace pocket::testing
