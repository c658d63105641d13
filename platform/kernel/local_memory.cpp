#include <malloc.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

extern "C" HLOCAL LocalAlloc(UINT flags, size_t bytes) {
  void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
  if (!memory) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return memory;
}

// Returns NULL on success, as documented.
extern "C" HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}

// As documented, the size may be larger than was asked for.
extern "C" UINT LocalSize(HLOCAL memory) {
  return memory ? static_cast<UINT>(malloc_usable_size(memory)) : 0;
}
