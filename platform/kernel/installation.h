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

// A shortcut file ("\Windows\Start Menu\Programs\X.lnk") that starts a
// program with the arguments given (nullptr: none).
struct Shortcut {
  const wchar_t* devicePath;
  const Program& target;
  const wchar_t* arguments;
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
// What a shortcut file holds, as the handheld writes one: the length of the
// command line, '#', the command line (the program's path quoted).
std::wstring ShortcutText(const Shortcut& shortcut);

}  // namespace pocket::installation
