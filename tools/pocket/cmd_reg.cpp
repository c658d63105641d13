// pocket reg export|import|get|set|delete: the device registry in .reg form.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "commands.h"
#include "kernel/input_file.h"
#include "kernel/text.h"
#include "output.h"
#include "progress.h"
#include "registry/hive.h"
#include "registry/reg_file.h"

namespace pocket::cli {
namespace {

// One set of fields shared by every reg subcommand, of which only the one that runs fills its
// part; dword and sz are optional so that `set` can tell a missing option from an empty one.
struct Arguments {
  std::string key;
  std::string value;
  std::string file;
  std::optional<std::string> dword;
  std::optional<std::string> sz;
};
// Global because the callbacks are plain functions that take no arguments.
Arguments g_args;

// The canonical path of a key argument, or a usage error.
std::optional<std::wstring> KeyArgument() {
  auto path = registry::ParsePath(text::FromUtf8(g_args.key));
  if (!path) {
    Error("not a key: \"" + g_args.key + "\" (expected HKEY_CURRENT_USER\\... or HKEY_LOCAL_MACHINE\\..., or HKCU/HKLM)");
    // The exit code is set here, but the empty path is still returned, so callers only need to
    // return.
    SetExit(kUsage);
  }
  return path;
}

// The stored spelling of the key argument on the device; otherwise says why
// (not a key, no device, no such key).
std::optional<std::wstring> ExistingKeyArgument() {
  // Checks run in order: the key's syntax first (kUsage), then the device, then the key's
  // existence (both kFailed); the stored spelling returned is what later calls and messages use.
  auto path = KeyArgument();
  if (!path) return std::nullopt;
  if (!RequireDevice()) {
    SetExit(kFailed);
    return std::nullopt;
  }
  auto stored = registry::StoredPath(*path);
  if (!stored) {
    Error("no key " + text::ToUtf8(*path));
    SetExit(kFailed);
  }
  return stored;
}

void Print(std::wstring_view text) { std::cout << text::ToUtf8(text); }

// DWORDs print in decimal, strings as UTF-8, multi-strings one per line; every other type prints
// as lowercase hex bytes joined by commas, so {0x0A, 0xFF} gives "0a,ff" and no bytes give "".
std::string DataText(const registry::Value& value) {
  switch (value.type) {
    case REG_DWORD: return std::to_string(value.number);
    case REG_SZ:
    case REG_EXPAND_SZ: return text::ToUtf8(value.text);
    case REG_MULTI_SZ: {
      auto list = registry::JournalData(value);
      std::string lines;
      for (size_t i = 0; i < list.size(); ++i) lines += (i ? "\n" : "") + list[i].get<std::string>();
      return lines;
    }
    default: {
      static const char kHex[] = "0123456789abcdef";
      std::string hex;
      for (uint8_t byte : value.bytes) {
        if (!hex.empty()) hex += ',';
        // High nibble first, then low: 0xA7 gives "a7".
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
      }
      return hex;
    }
  }
}

void Export() {
  std::vector<std::wstring> paths;
  // With a key, only its subtree is exported; without one, both roots are, HKEY_CURRENT_USER
  // first.
  if (!g_args.key.empty()) {
    auto stored = ExistingKeyArgument();
    if (!stored) return;
    paths = registry::Tree(*stored);
  } else {
    if (!RequireDevice()) return SetExit(kFailed);
    for (const wchar_t* root : {L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE"})
      for (std::wstring& path : registry::Tree(root)) paths.push_back(std::move(path));
  }
  // All paths are checked before any output, so a refusal leaves neither stdout nor the output
  // file written.
  if (auto refused = registry::FindUnexportable(paths)) {
    std::string named = text::ToUtf8(*refused);
    // Each CR or LF becomes a visible escape, so "a\nb" prints as "a\\nb"; the search resumes at
    // the backslash just written, which is not a line break, so it moves on.
    for (size_t at = named.find_first_of("\r\n"); at != std::string::npos; at = named.find_first_of("\r\n", at))
      named.replace(at, 1, named[at] == '\n' ? "\\n" : "\\r");
    Error("reg export: the key " + named +
          " has a line break in its name or a value's name, which a .reg file cannot carry; nothing exported");
    return SetExit(kFailed);
  }
  std::wstring text = registry::FormatRegFile(paths);
  // Without -o the text goes to stdout as UTF-8; with it, EncodeRegFile's bytes are written to the
  // file.
  if (g_args.file.empty()) return Print(text);
  std::vector<uint8_t> bytes = registry::EncodeRegFile(text);
  // trunc replaces any existing file; a failure to open or write shows in the stream state.
  std::ofstream out(g_args.file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failure while flushing on close is caught as well.
  if (!out) {
    Error("cannot write " + g_args.file);
    SetExit(kFailed);
  }
}

void Import() {
  std::string why;
  // The read is bounded by kImportLimitBytes and accepts pipes as well as regular files.
  auto file = input::ReadBounded(g_args.file, input::kImportLimitBytes, input::Accept::kFilesAndPipes, why);
  if (!file) {
    Error("cannot read " + g_args.file + ": " + why);
    return SetExit(kFailed);
  }
  std::vector<uint8_t> bytes(file->begin(), file->end());
  std::vector<registry::RegEntry> entries;
  registry::RegFileError error;
  std::optional<std::wstring> text = registry::DecodeRegFile(bytes, error);
  // Decoding and parsing both finish before the device is touched; error.line and error.reason
  // come from whichever step failed.
  if (!text || !registry::ParseRegFile(*text, entries, error)) {
    Error(g_args.file + ":" + std::to_string(error.line) + ": " + error.reason + "; nothing imported");
    return SetExit(kFailed);
  }
  if (!RequireDevice()) return SetExit(kFailed);
  Progress progress("importing " + g_args.file, static_cast<int64_t>(entries.size()));
  // ApplyRegFile reports progress as a count of entries done and returns nonzero on failure.
  long result = registry::ApplyRegFile(entries, [&](size_t done) { progress.Update(static_cast<int64_t>(done)); });
  // The progress display is cleared before any error message is printed.
  progress.Clear();
  if (result) {
    Error("import of " + g_args.file + " failed (error " + std::to_string(result) + "); nothing imported");
    SetExit(kFailed);
  }
}

void Get() {
  auto stored = ExistingKeyArgument();
  if (!stored) return;
  // An empty value name lists the key's values as .reg lines, rather than fetching its default
  // value.
  if (g_args.value.empty()) {
    for (const registry::Value& value : registry::Values(*stored)) Print(registry::FormatRegValue(value) + L'\n');
    return;
  }
  auto value = registry::GetValue(*stored, text::FromUtf8(g_args.value));
  if (!value) {
    Error("no value \"" + g_args.value + "\" under " + text::ToUtf8(*stored));
    return SetExit(kFailed);
  }
  std::cout << DataText(*value) << '\n';
}

// An optional 0x or 0X prefix selects hex; from_chars into uint32_t refuses overflow, signs and
// trailing text, and first == last refuses "" and a bare "0x". "0x1F" gives 31, while "4294967296"
// is refused.
std::optional<uint32_t> ParseDword(const std::string& text) {
  bool hex = text.starts_with("0x") || text.starts_with("0X");
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  uint32_t number = 0;
  auto [end, error] = std::from_chars(first, last, number, hex ? 16 : 10);
  if (first == last || error != std::errc() || end != last) return std::nullopt;
  return number;
}

void Set() {
  // Uses KeyArgument rather than ExistingKeyArgument, since the key may not exist yet and
  // CreateKey makes it.
  auto path = KeyArgument();
  if (!path) return;
  registry::Value value;
  std::wstring name = text::FromUtf8(g_args.value);
  // Equal presence means both options were given or neither was.
  if (g_args.dword.has_value() == g_args.sz.has_value()) {
    Error("give exactly one of --dword N and --sz TEXT");
    return SetExit(kUsage);
  }
  if (g_args.dword) {
    auto number = ParseDword(*g_args.dword);
    if (!number) {
      Error("not a DWORD: \"" + *g_args.dword + "\" (expected 0 to 4294967295, or 0x followed by hex digits)");
      return SetExit(kUsage);
    }
    value = registry::Value::Dword(name, *number);
  } else {
    value = registry::Value::String(name, text::FromUtf8(*g_args.sz));
  }
  if (!RequireDevice()) return SetExit(kFailed);
  // CreateKey runs first, and SetValue is only attempted when it succeeds.
  if (registry::CreateKey(*path) != ERROR_SUCCESS || registry::SetValue(*path, value) != ERROR_SUCCESS) {
    Error("cannot write " + text::ToUtf8(*path));
    SetExit(kFailed);
  }
}

void Delete() {
  auto stored = ExistingKeyArgument();
  if (!stored) return;
  LONG result = registry::DeleteValue(*stored, text::FromUtf8(g_args.value));
  // A missing value is reported apart from other failures.
  if (result == ERROR_FILE_NOT_FOUND) {
    Error("no value \"" + g_args.value + "\" under " + text::ToUtf8(*stored));
    SetExit(kFailed);
  } else if (result != ERROR_SUCCESS) {
    Error("cannot delete from " + text::ToUtf8(*stored));
    SetExit(kFailed);
  }
}

}  // namespace

// Every subcommand binds the same g_args fields; `export` binds -o to the same file field that
// `import` reads.
void AddRegCommands(CLI::App& app) {
  auto* reg = app.add_subcommand("reg", "Read and write the device registry (keys as HKEY_CURRENT_USER\\... or HKCU\\...)");
  reg->require_subcommand(1);
  const char* keyHelp = "Key, e.g. HKCU\\Software\\Velmor\\Almanor4";

  auto* exportCommand = reg->add_subcommand("export", "Print a key and everything below it (default: all) as a .reg file");
  exportCommand->add_option("key", g_args.key, keyHelp);
  exportCommand->add_option("-o,--output", g_args.file, "Write the file (UTF-16LE, as the registry editor) instead of printing UTF-8");
  exportCommand->callback(Export);

  auto* importCommand = reg->add_subcommand("import", "Import a .reg file (UTF-16 or UTF-8), all of it or nothing");
  importCommand->add_option("file", g_args.file, ".reg file")->required();
  importCommand->callback(Import);

  auto* get = reg->add_subcommand("get", "Print a value's data alone, or a key's values as .reg lines");
  get->add_option("key", g_args.key, keyHelp)->required();
  get->add_option("value", g_args.value, "Value name (omit for all values of the key)");
  get->callback(Get);

  auto* set = reg->add_subcommand("set", "Write a DWORD or string value (the key is created if missing)");
  set->add_option("key", g_args.key, keyHelp)->required();
  set->add_option("value", g_args.value, "Value name (\"\" for the default value)")->required();
  set->add_option("--dword", g_args.dword, "Number, decimal or 0x hex");
  set->add_option("--sz", g_args.sz, "Text");
  set->callback(Set);

  auto* remove = reg->add_subcommand("delete", "Delete a value");
  remove->add_option("key", g_args.key, keyHelp)->required();
  remove->add_option("value", g_args.value, "Value name")->required();
  remove->callback(Delete);
}

}  // namespace pocket::cli
