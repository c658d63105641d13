/*
 * Loads the editor library, the tools build first, and fetches one named entry into `entry` (NULL
 * when absent); the caller frees the returned module.
 */
#include <editor_binding.h>

HMODULE BindEditorLibrary(LPCWSTR entryPoint, FARPROC* entry) {
  *entry = NULL;
  HMODULE library = LoadLibraryW(EDITOR_LIBRARY_TOOLS);
  if (!library) library = LoadLibraryW(EDITOR_LIBRARY);
  if (!library) return NULL;
  if (!GetProcAddressW(library, EDITOR_CREATE_APPOINTMENT))
    MessageBoxW(NULL, L"Could not load CreateAppointmentExtern", NULL, MB_OK);
  *entry = GetProcAddressW(library, entryPoint);
  return library;
}
