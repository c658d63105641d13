#include "module.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

#include <memory>
#include <vector>

#include "journal.h"
#include "text.h"

namespace pocket::module {
namespace {

// Entries live until the process ends: handles to them must stay valid even
// after FreeLibrary, so a stale handle finds an empty entry, not freed memory.
std::vector<std::unique_ptr<Module>>& Modules() {
  static std::vector<std::unique_ptr<Module>> modules;
  return modules;
}

Module* g_executable = nullptr;

}  // namespace

Module* FromHandle(HMODULE handle) {
  if (!handle) return &Executable();
  for (auto& module : Modules())
    if (reinterpret_cast<HMODULE>(module.get()) == handle) return module.get();
  return nullptr;
}

HMODULE HandleOf(const Module& module) { return reinterpret_cast<HMODULE>(const_cast<Module*>(&module)); }

Module* FindByDso(const void* dso) {
  for (auto& module : Modules())
    if (module->dso == dso) return module.get();
  return nullptr;
}

Module* FindByLibrary(void* library) {
  for (auto& module : Modules())
    if (module->library == library) return module.get();
  return nullptr;
}

Module* FindUnclaimedIn(const char* file) {
  std::error_code ec;
  for (auto& module : Modules()) {
    Dl_info info{};
    if (module->dso && !module->library && dladdr(module->dso, &info) && info.dli_fname &&
        std::filesystem::equivalent(info.dli_fname, file, ec))
      return module.get();
  }
  return nullptr;
}

Module& Add() {
  Modules().push_back(std::make_unique<Module>());
  return *Modules().back();
}

Module& Executable() {
  if (!g_executable) {
    Modules().push_back(std::make_unique<Module>());
    g_executable = Modules().back().get();
    g_executable->name = text::FromUtf8(journal::ProgramName());
  }
  return *g_executable;
}

}  // namespace pocket::module

using pocket::module::Module;

namespace {

// Compared by link map, not by file name: the loader names the program after
// its argv[0], which a started device program sets to its device name.
bool IsProgramObject(const void* dso) {
  Dl_info info{};
  link_map* object = nullptr;
  if (!dladdr1(dso, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) || !object) return false;
  link_map* program = nullptr;
  void* self = dlopen(nullptr, RTLD_NOW);
  if (!self) return false;
  const bool found = dlinfo(self, RTLD_DI_LINKMAP, &program) == 0;
  dlclose(self);
  return found && object == program;
}

}  // namespace

// Called from each module's static initialiser, before the module's own code.
extern "C" void PocketRegisterModuleResources(const void* dso, const void* data, size_t size) {
  auto* bytes = static_cast<const uint8_t*>(data);
  Module* module = pocket::module::FindByDso(dso);
  if (!module) {
    auto& modules = pocket::module::Modules();
    modules.push_back(std::make_unique<Module>());
    module = modules.back().get();
    module->dso = dso;
    if (IsProgramObject(dso)) {
      module->name = pocket::text::FromUtf8(pocket::journal::ProgramName());
      pocket::module::g_executable = module;
    }
  }
  module->resources = std::span<const uint8_t>(bytes, size);
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (!moduleName) return pocket::module::HandleOf(pocket::module::Executable());
  // A library freed for good keeps its entry for stale handles, not its name.
  const Module* program = &pocket::module::Executable();
  for (auto& module : pocket::module::Modules())
    if ((module->loads > 0 || module.get() == program) &&
        pocket::text::CompareNoCase(module->name, moduleName) == 0)
      return pocket::module::HandleOf(*module);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
