// First-start registry of a device, from the installation table.
#include "hive.h"
#include "kernel/installation.h"

namespace pocket::registry {

bool WriteDefaults() {
  for (const installation::RegistryValue& entry : installation::FirstStartValues()) {
    Value value = entry.text ? Value::String(entry.name, entry.text) : Value::Dword(entry.name, entry.number);
    if (CreateKey(entry.key) != ERROR_SUCCESS || StoreQuietly(entry.key, value) != ERROR_SUCCESS) return false;
  }
  return true;
}

}  // namespace pocket::registry
