// Linked into every program and library that carries resources: hands the
// embedded .res image to the platform before any of the module's own code runs.
#include <cstddef>

extern "C" const unsigned char pocket_module_resources_begin[];
extern "C" const unsigned char pocket_module_resources_end[];
extern "C" void PocketRegisterModuleResources(const void* dso, const void* data, size_t size);
extern "C" void* __dso_handle;

namespace {
struct Registrar {
  Registrar() {
    PocketRegisterModuleResources(&__dso_handle, pocket_module_resources_begin,
                                  static_cast<size_t>(pocket_module_resources_end - pocket_module_resources_begin));
  }
} registrar;
}  // namespace
