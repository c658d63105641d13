// Modules of a process: the program and the libraries it loaded by name. A
// module's HMODULE points at its entry here; resources embedded at build time
// are registered by the module itself before its code runs.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

namespace pocket::module {

struct Module {
  const void* dso = nullptr;  // the module's __dso_handle, unique per loaded object
  std::span<const uint8_t> resources;
  std::wstring name;          // bare device name, e.g. L"ALResources.dll"
  void* library = nullptr;    // dlopen handle of a library; null for the program
  int loads = 0;              // LoadLibraryW calls not yet matched by FreeLibrary
};

// The entry of a module handle; NULL names the program.
Module* FromHandle(HMODULE handle);
HMODULE HandleOf(const Module& module);
Module* FindByDso(const void* dso);
Module* FindByLibrary(void* library);
// The entry a library file registered that no LoadLibraryW claimed yet.
Module* FindUnclaimedIn(const char* file);
// A new entry, living until the process ends.
Module& Add();
// The program's own module (made on first use when it carries no resources).
Module& Executable();

}  // namespace pocket::module
