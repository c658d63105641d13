// What a device has: its programs and libraries, folders, shortcuts, the main
// application's install location and the registry values of a first start.
// The rows live in installation.cpp alone; first start, `pocket init
// --reinstall` and the program lookup read them from here.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace pocket::installation {

// A program, stand-in or library: where it is installed and the host file
// built in its place (the CMake target's name; NAME.dll is built as NAME.so).
struct Program {
  const wchar_t* folder;
  const wchar_t* file;
  const char* hostName;
};

// A shortcut file of the Start Menu ("\Windows\Start Menu\Programs\NAME.lnk"),
// shown by the home screen: the program it starts, its arguments ("" for
// none) and its icon (iconIndex below 0: minus a resource identifier).
struct Shortcut {
  const wchar_t* name;
  const wchar_t* program;
  const wchar_t* arguments;
  const wchar_t* iconFile;
  int iconIndex;
};

// A registry value of a first start; `text` nullptr means the number.
struct RegistryValue {
  const wchar_t* key;  // .reg form, "HKEY_LOCAL_MACHINE\..."
  const wchar_t* name;
  const wchar_t* text;
  uint32_t number;
};

// Where the main application lives, and the registry value that says so.
struct InstallLocation {
  const wchar_t* key;  // .reg form
  const wchar_t* value;
  const wchar_t* folder;
};

std::span<const Program> Programs();
std::span<const wchar_t* const> Folders();
std::span<const Shortcut> Shortcuts();
std::span<const RegistryValue> FirstStartValues();
const InstallLocation& MainApplication();

std::wstring DevicePath(const Program& program);
std::wstring ShortcutPath(const Shortcut& shortcut);

}  // namespace pocket::installation
