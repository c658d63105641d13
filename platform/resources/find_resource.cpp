// FindResourceW and friends: the data of a resource is read in place from the
// module's image, so "loading" and "locking" hand out its address.
#include <windows.h>

#include "resources/res_image.h"

using namespace pocket::resources;

extern "C" HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const Entry* entry = Find(module, FromArgument(type), FromArgument(name));
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<Entry*>(entry));
}

extern "C" HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return const_cast<uint8_t*>(reinterpret_cast<const Entry*>(resource)->data.data());
}

extern "C" LPVOID LockResource(HGLOBAL data) { return data; }

extern "C" DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const Entry*>(resource)->data.size());
}

extern "C" BOOL FreeResource(HGLOBAL) { return FALSE; }
