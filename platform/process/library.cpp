// Libraries loaded by name: the device path is resolved like a program's
// (a bare name in the program's own folder, then \Windows; never a current
// directory) and the installed host shared library is opened. Its module
// entry carries the resources it registered while it was being opened.
#include <dlfcn.h>
#include <link.h>
#include <windows.h>

#include <filesystem>
#include <vector>

#include "kernel/module.h"
#include "kernel/text.h"
#include "programs.h"
#include "start.h"

namespace pocket::process {
namespace {

std::optional<std::wstring> FindLibrary(std::wstring_view name) {
  std::wstring file(name);
  if (BareName(file).find(L'.') == std::wstring::npos) file += L".dll";
  std::vector<std::wstring> candidates;
  if (file.find(L'\\') != std::wstring::npos) {
    candidates.push_back(file);
  } else {
    candidates.push_back(FolderOf(SelfPath()) + L"\\" + file);
    candidates.push_back(L"\\Windows\\" + file);
  }
  for (const std::wstring& candidate : candidates) {
    std::optional<std::wstring> path = CanonicalPath(candidate);
    if (!path) {
      SetLastError(ERROR_ACCESS_DENIED);
      return std::nullopt;
    }
    if (std::optional<Installed> installed = Lookup(*path)) return text::FromUtf8(installed->path);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return std::nullopt;
}

// The module a library registered from its static initialiser (matched by
// the file its __dso_handle lies in), or a new one for a library that
// carries no resources.
module::Module& ModuleOf(void* library) {
  if (module::Module* known = module::FindByLibrary(library)) return *known;
  link_map* map = nullptr;
  dlinfo(library, RTLD_DI_LINKMAP, &map);
  module::Module* found = map ? module::FindUnclaimedIn(map->l_name) : nullptr;
  module::Module& module = found ? *found : module::Add();
  module.library = library;
  return module;
}

}  // namespace
}  // namespace pocket::process

using namespace pocket;

extern "C" HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::optional<std::wstring> path = process::FindLibrary(fileName);
  if (!path) return nullptr;
  std::optional<process::Installed> installed = process::Lookup(*path);
  void* library = installed ? dlopen(installed->host.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!library) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  module::Module& module = process::ModuleOf(library);
  // dlopen counts its own references; one is dropped per FreeLibrary.
  module.name = process::BareName(*path);
  ++module.loads;
  SetLastError(ERROR_SUCCESS);
  return module::HandleOf(module);
}

extern "C" FARPROC GetProcAddressW(HMODULE handle, LPCWSTR procName) {
  module::Module* module = handle ? module::FromHandle(handle) : nullptr;
  if (!module || !module->library) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Ordinals (values below 0x10000) have no meaning for a host library.
  if (!procName || reinterpret_cast<uintptr_t>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = dlsym(module->library, text::ToUtf8(procName).c_str());
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

extern "C" BOOL FreeLibrary(HMODULE handle) {
  module::Module* module = handle ? module::FromHandle(handle) : nullptr;
  if (!module || !module->library || module->loads == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  void* library = module->library;
  if (--module->loads == 0) {
    // The entry stays for stale handles; the library's code and resources go.
    module->library = nullptr;
    module->resources = {};
    module->dso = nullptr;
  }
  dlclose(library);
  return TRUE;
}
