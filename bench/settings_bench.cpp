// The settings model's load and save, and single plain registry writes,
// each beside the plain SQLite reference doing the same logical work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "benches.h"
#include "kernel/device.h"
#include "reference_store.h"
#include "settings.h"

namespace pocket::bench {
namespace {

// Each round writes this many values over 100 names (i % 100), so each name is written ten times a
// round.
constexpr int kSingleWrites = 1000;
// The keys StoredValues reads; their values are what the settings reference reads and writes.
const wchar_t* const kKeys[] = {SETTINGS_KEY_MAIN, SETTINGS_KEY_CAV, SETTINGS_KEY_TV,
                                SETTINGS_KEY_CV,   SETTINGS_KEY_AV,  SETTINGS_KEY_COLORS};

// Converts element by element, each wide character cast to a char.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Every preference stored, colours and options away from their defaults, so
// that a save writes every value and deletes none.
void PopulateRegistry() {
  // Loads first so that every table holds its defaults before they are changed and saved.
  LoadSettings();
  for (int i = 0; i < TAB_COUNT; ++i) std::swprintf(TabNames[i], TAB_NAME_CHARS, L"Tab %d", i);
  TabOrderChanged = TRUE;
  // The XOR flips the lowest bit of each of the three low bytes, so no colour keeps its default:
  // 0x00FFFFFF becomes 0x00FEFEFE.
  for (ColorEntry& row : ColorTable) row.Color = row.DefaultColor ^ 0x00010101;
  // Adding 2 likewise moves each option off its default.
  for (MiscOption& row : MiscOptionTable) row.Value = row.DefaultValue + 2;
  SaveSettings();
}

struct StoredValue {
  std::string key, name, data;
  DWORD type;
};

// The values the model reads and writes, with their data as stored.
std::vector<StoredValue> StoredValues() {
  std::vector<StoredValue> values;
  for (const wchar_t* path : kKeys) {
    HKEY key = nullptr;
    // A key that cannot be opened adds no values.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    WCHAR name[256];
    BYTE data[1024];
    // RegEnumValueW overwrites chars and bytes with the sizes it used, so the loop header restores
    // the buffer sizes before each next call.
    DWORD chars = ARRAYSIZE(name), bytes = sizeof data, type = 0;
    for (DWORD index = 0; RegEnumValueW(key, index, name, &chars, nullptr, &type, data, &bytes) == ERROR_SUCCESS;
         ++index, chars = ARRAYSIZE(name), bytes = sizeof data) {
      // DWORD data becomes decimal text; data of any other type is read as a wide string and
      // narrowed.
      std::string text = type == REG_DWORD ? std::to_string(*reinterpret_cast<DWORD*>(data))
                                           : Narrow(reinterpret_cast<const wchar_t*>(data));
      values.push_back({"HKEY_CURRENT_USER\\" + Narrow(path), Narrow(name), text, type});
    }
    RegCloseKey(key);
  }
  return values;
}

// Each iteration is one full load and save on the populated registry.
void SettingsRegistry(benchmark::State& state) {
  UseDevice("settings");
  PopulateRegistry();
  for (auto _ : state) {
    LoadSettings();
    TabOrderChanged = TRUE;  // so that lTabs is written too
    SaveSettings();
  }
}

// Each iteration is one transaction that reads every stored value and then writes each back with
// its journal row, the reference's counterpart of a load and a save.
void SettingsReference(benchmark::State& state) {
  UseDevice("settings");
  PopulateRegistry();
  const std::vector<StoredValue> values = StoredValues();
  ReferenceStore reference(device::Root().value() / "reference.db");
  for (auto _ : state) {
    reference.Begin();
    std::vector<int64_t> keys;
    const std::string* lastKey = nullptr;
    for (const StoredValue& value : values) {
      // Values arrive grouped by key, since StoredValues enumerates one key at a time, so a key id
      // is looked up only when the path changes.
      if (!lastKey || *lastKey != value.key) keys.push_back(reference.KeyId(value.key));
      else keys.push_back(keys.back());
      lastKey = &value.key;
      reference.Read(keys.back(), value.name);
    }
    for (size_t i = 0; i < values.size(); ++i)
      reference.Write(keys[i], values[i].key, values[i].name, values[i].type, values[i].data);
    reference.Commit();
  }
  state.SetLabel(std::to_string(values.size()) + " reads, " + std::to_string(values.size()) + " writes");
}

// Each RegSetValueExW call stands alone; round changes every iteration so the data differs from
// what is already stored.
void SingleWritesRegistry(benchmark::State& state) {
  UseDevice("single");
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, 0, nullptr, &key, nullptr);
  DWORD round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kSingleWrites; ++i) {
      std::wstring name = L"Value" + std::to_wstring(i % 100);
      RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&round), sizeof round);
    }
  }
  RegCloseKey(key);
}

// Wraps every write in its own transaction, to match one registry write per call.
void SingleWritesReference(benchmark::State& state) {
  UseDevice("single");
  ReferenceStore reference(device::Root().value() / "reference.db");
  int64_t key = reference.KeyId("HKEY_CURRENT_USER\\Software\\Bench");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kSingleWrites; ++i) {
      reference.Begin();
      reference.Write(key, "HKEY_CURRENT_USER\\Software\\Bench", "Value" + std::to_string(i % 100), REG_DWORD,
                      std::to_string(round));
      reference.Commit();
    }
  }
}

}  // namespace

void RegisterSettingsBenchmarks() {
  // Settings runs report in microseconds, the thousand-write runs in milliseconds.
  benchmark::RegisterBenchmark("settings/registry", SettingsRegistry)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("settings/reference", SettingsReference)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("single-writes/registry", SingleWritesRegistry)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("single-writes/reference", SingleWritesReference)->Unit(benchmark::kMillisecond);
}

}  // namespace pocket::bench
