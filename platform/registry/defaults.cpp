// First-start registry of a device.
#include "hive.h"

namespace pocket::registry {
namespace {

struct Default {
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* text;  // nullptr: the number
  uint32_t number;
};

constexpr Default kDefaults[] = {
    {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Velmor Almanor 4", L"InstallDir", L"\\Program Files\\Almanor", 0},
    {L"HKEY_CURRENT_USER\\ControlPanel\\Notifications\\Reminders", L"Wave", L"Alarm1", 0},
    {L"HKEY_CURRENT_USER\\ControlPanel\\Notifications\\Sounds", L"Wave", L"Alarm1", 0},
    // The platform generation CeIsMerlin() answers; 1 names the reminder
    // sound under "Reminders", 0 under "Sounds".
    {L"HKEY_LOCAL_MACHINE\\Platform", L"Merlin", nullptr, 1},
};

}  // namespace

bool WriteDefaults() {
  for (const Default& entry : kDefaults) {
    Value value = entry.text ? Value::String(entry.name, entry.text) : Value::Dword(entry.name, entry.number);
    if (CreateKey(entry.key) != ERROR_SUCCESS || StoreQuietly(entry.key, value) != ERROR_SUCCESS) return false;
  }
  return true;
}

}  // namespace pocket::registry
