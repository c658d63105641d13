// Window classes. Program classes are registered with RegisterClassW; the
// platform's own controls register system classes from static initialisers
// in their files. Names match without regard to case (windres upper-cases
// them in templates); a program class shadows a system class of that name.
#pragma once
#include <windows.h>

#include <string>

namespace pocket::user {

struct WindowClass {
  WNDCLASSW info{};  // lpszClassName points at `name`
  std::wstring name;
  ATOM atom = 0;
  bool system = false;
};

// Safe to call from any static initialiser of the platform library.
void RegisterSystemClass(const WNDCLASSW& windowClass);
// The same for a class that is only a name, a procedure and a style; answers
// true, so a file registers its class in the initialiser of a constant.
bool RegisterSystemClass(LPCWSTR name, WNDPROC proc, UINT style = 0);

// A class name or MAKEINTATOM value; null when no class has it.
const WindowClass* FindClass(LPCWSTR nameOrAtom);

}  // namespace pocket::user
