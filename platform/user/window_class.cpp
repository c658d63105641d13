/*
 * Keeps the registered window classes in two lists, the program's and the system's, and answers
 * lookups by name or atom. FindClass searches the program list first, so a program class shadows a
 * system class of the same name. Registration copies the WNDCLASSW and its name and hands out the
 * next atom. UnregisterClassW removes only program classes, and only while no window uses them.
 */
#include "user/window_class.h"

#include <list>

#include "kernel/text.h"
#include "user/window.h"

namespace pocket::user {
namespace {

// std::list keeps each class at one address for the windows that point at it.
// Function-local statics: controls register from their own static initialisers.
std::list<WindowClass>& ProgramClasses() {
  static std::list<WindowClass> classes;
  return classes;
}

std::list<WindowClass>& SystemClasses() {
  static std::list<WindowClass> classes;
  return classes;
}

// Atoms count up from the starting value across both lists and are never reused.
ATOM NextAtom() {
  static ATOM next = 0xC000;
  return next++;
}

// An atom is matched exactly and a string case-insensitively; the first match in list order wins.
WindowClass* Find(std::list<WindowClass>& classes, LPCWSTR nameOrAtom) {
  for (WindowClass& c : classes) {
    if (IS_INTRESOURCE(nameOrAtom) ? c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom))
                                   : text::CompareNoCase(c.name, nameOrAtom) == 0)
      return &c;
  }
  return nullptr;
}

WindowClass& Add(std::list<WindowClass>& classes, const WNDCLASSW& info, bool system) {
  WindowClass& added = classes.emplace_back();
  added.name = info.lpszClassName;
  added.info = info;
  // The stored info points at the class's own copy of the name, not the caller's buffer, and that
  // copy stays valid while the class is registered.
  added.info.lpszClassName = added.name.c_str();
  added.atom = NextAtom();
  added.system = system;
  return added;
}

bool ValidName(LPCWSTR name) { return name && !IS_INTRESOURCE(name) && *name; }

}  // namespace

void RegisterSystemClass(const WNDCLASSW& windowClass) {
  // Invalid names and names the system list already has are ignored silently, and the bool
  // overload returns true in every case.
  if (!ValidName(windowClass.lpszClassName) || Find(SystemClasses(), windowClass.lpszClassName)) return;
  Add(SystemClasses(), windowClass, true);
}

bool RegisterSystemClass(LPCWSTR name, WNDPROC proc, UINT style) {
  WNDCLASSW windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = proc;
  windowClass.lpszClassName = name;
  RegisterSystemClass(windowClass);
  return true;
}

const WindowClass* FindClass(LPCWSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  if (WindowClass* found = Find(ProgramClasses(), nameOrAtom)) return found;
  return Find(SystemClasses(), nameOrAtom);
}

}  // namespace pocket::user

using namespace pocket::user;

extern "C" ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass || !ValidName(windowClass->lpszClassName) || !windowClass->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only the program list is checked, so a program may register a name a system class already has.
  if (Find(ProgramClasses(), windowClass->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return Add(ProgramClasses(), *windowClass, false).atom;
}

extern "C" BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& classes = ProgramClasses();
  WindowClass* found = Find(classes, className);
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class still in use stays; windows point at it.
  for (HWND handle : AllWindows())
    if (FromHandle(handle)->window_class == found) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  classes.remove_if([found](const WindowClass& c) { return &c == found; });
  return TRUE;
}

extern "C" BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW windowClass) {
  const WindowClass* found = FindClass(className);
  if (!found || !windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = found->info;
  return TRUE;
}
