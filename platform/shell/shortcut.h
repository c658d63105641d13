// The shell's shortcut files (.lnk): one line of text, "NN#" and a command
// line (the program, in quotes when it holds blanks, then its arguments),
// optionally "?" and the icon as "FILE,-ID" (a resource identifier) or
// "FILE,N" (the Nth icon of the file). NN counts the characters after '#'.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pocket::shell {

struct Shortcut {
  std::wstring program;    // device path or bare name
  std::wstring arguments;  // empty when none
  std::wstring iconFile;   // empty: the program's own icon
  int iconIndex = 0;       // below 0: minus a resource identifier
};

// What a shortcut's text says; nullopt when it is not one ("#" missing, no program).
std::optional<Shortcut> ParseShortcut(std::string_view text);
std::string ShortcutText(const Shortcut& shortcut);

// A shortcut file at a device path.
std::optional<Shortcut> ReadShortcut(std::wstring_view devicePath);
bool WriteShortcut(std::wstring_view devicePath, const Shortcut& shortcut);

bool IsShortcutPath(std::wstring_view path);

}  // namespace pocket::shell
