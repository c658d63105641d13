/*
 * Reads and writes shell shortcut files. ParseShortcut splits the text after '#' into program,
 * arguments and icon. ShortcutText builds the line again with the program always quoted and a
 * character count before '#'. ReadShortcut and WriteShortcut map a device path to a host file and
 * pass the whole file through those two functions.
 */
#include "shell/shortcut.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "kernel/device.h"
#include "kernel/text.h"

namespace pocket::shell {
namespace fs = std::filesystem;

namespace {

// Tabs and blanks are stripped at the front; CR and LF are also stripped at the back.
std::wstring_view Trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t' || text.back() == L'\r' || text.back() == L'\n'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<Shortcut> ParseShortcut(std::string_view utf8) {
  const std::wstring whole = text::FromUtf8(utf8);
  // The count before '#' is not trusted: the shell reads to the line's end.
  size_t hash = whole.find(L'#');
  if (hash == std::wstring::npos) return std::nullopt;
  std::wstring_view rest = std::wstring_view(whole).substr(hash + 1);
  // Only the first line after '#' is read.
  rest = rest.substr(0, rest.find_first_of(L"\r\n"));

  Shortcut shortcut;
  std::wstring_view command = rest;
  bool quoted = !rest.empty() && rest.front() == L'"';
  // A quoted program ends at its closing quote, and an unquoted one ends at the first blank or
  // '?'. An unclosed quote rejects the text.
  size_t programEnd = quoted ? rest.find(L'"', 1) : rest.find_first_of(L" ?");
  if (quoted && programEnd == std::wstring_view::npos) return std::nullopt;
  if (programEnd == std::wstring_view::npos) programEnd = rest.size();
  // The icon follows the last '?' that lies beyond the program.
  size_t question = rest.rfind(L'?');
  // A '?' inside the program is not an icon marker. For example, "a?b" x?i.dll,3 gives program
  // a?b, arguments x, icon file i.dll and index 3.
  if (question != std::wstring_view::npos && question >= programEnd) {
    std::wstring_view icon = rest.substr(question + 1);
    command = rest.substr(0, question);
    size_t comma = icon.rfind(L',');
    // With no comma, substr(0, npos) takes the whole text as the icon file and the index stays 0.
    shortcut.iconFile = Trimmed(icon.substr(0, comma));
    if (comma != std::wstring_view::npos) {
      std::string index = text::ToUtf8(Trimmed(icon.substr(comma + 1)));
      // A leading '-' parses as a negative index. Text that is not a number leaves iconIndex at 0.
      std::from_chars(index.data(), index.data() + index.size(), shortcut.iconIndex);
    }
  }
  shortcut.program = quoted ? command.substr(1, programEnd - 1) : command.substr(0, programEnd);
  if (shortcut.program.empty()) return std::nullopt;
  // Steps past the closing quote, and min keeps the offset inside command when nothing follows the
  // program.
  size_t afterProgram = std::min(command.size(), programEnd + (quoted ? 1 : 0));
  shortcut.arguments = Trimmed(command.substr(afterProgram));
  return shortcut;
}

std::string ShortcutText(const Shortcut& shortcut) {
  std::wstring line = L"\"" + shortcut.program + L"\"";
  if (!shortcut.arguments.empty()) line += L" " + shortcut.arguments;
  if (!shortcut.iconFile.empty()) line += L"?" + shortcut.iconFile + L"," + std::to_wstring(shortcut.iconIndex);
  // The count is taken from the wide line, so it counts wide characters, not UTF-8 bytes.
  return std::to_string(line.size()) + "#" + text::ToUtf8(line);
}

std::optional<Shortcut> ReadShortcut(std::wstring_view devicePath) {
  std::optional<fs::path> file = device::MapPath(devicePath);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseShortcut(text.str());
}

bool WriteShortcut(std::wstring_view devicePath, const Shortcut& shortcut) {
  std::optional<fs::path> file = device::MapPath(devicePath);
  if (!file) return false;
  std::error_code ec;
  // A failure to create the directories is ignored here. It surfaces as a failed open in the
  // stream state returned below.
  fs::create_directories(file->parent_path(), ec);
  std::ofstream out(*file, std::ios::binary | std::ios::trunc);
  out << ShortcutText(shortcut) << "\r\n";
  return static_cast<bool>(out);
}

bool IsShortcutPath(std::wstring_view path) {
  // Matches ".lnk" in any case and needs at least one character before it.
  return path.size() > 4 && text::CompareNoCase(path.substr(path.size() - 4), L".lnk") == 0;
}

}  // namespace pocket::shell
