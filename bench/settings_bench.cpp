// The settings model's load and save against the floor under them: the same
// number of reads and writes as plain SQLite statements on the same store
// file, in one transaction.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "benches.h"
#include "kernel/device.h"
#include "settings.h"

namespace pocket::bench {
namespace {

constexpr int kRounds = 100;
const wchar_t* const kKeys[] = {SETTINGS_KEY_MAIN, SETTINGS_KEY_CAV, SETTINGS_KEY_TV,
                                SETTINGS_KEY_CV,   SETTINGS_KEY_AV,  SETTINGS_KEY_COLORS};

using Clock = std::chrono::steady_clock;

// Every preference stored, colours and options away from their defaults, so
// that a save writes every value and deletes none.
void PopulateRegistry() {
  LoadSettings();
  for (int i = 0; i < TAB_COUNT; ++i) std::swprintf(TabNames[i], TAB_NAME_CHARS, L"Tab %d", i);
  TabOrderChanged = TRUE;
  for (ColorEntry& row : ColorTable) row.Color = row.DefaultColor ^ 0x00010101;
  for (MiscOption& row : MiscOptionTable) row.Value = row.DefaultValue + 2;
  SaveSettings();
}

// The stored values the model reads and writes, as (key, name) pairs.
std::vector<std::pair<std::string, std::string>> StoredValues() {
  std::vector<std::pair<std::string, std::string>> values;
  for (const wchar_t* path : kKeys) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    WCHAR name[256];
    DWORD chars = ARRAYSIZE(name);
    for (DWORD index = 0; RegEnumValueW(key, index, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, chars = ARRAYSIZE(name)) {
      std::wstring wideKey(path), wideName(name);
      values.emplace_back(std::string(wideKey.begin(), wideKey.end()), std::string(wideName.begin(), wideName.end()));
    }
    RegCloseKey(key);
  }
  return values;
}

double ModelMicroseconds() {
  auto round = [] {
    LoadSettings();
    TabOrderChanged = TRUE;  // so that lTabs is written too
    SaveSettings();
  };
  round();
  auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) round();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRounds;
}

// Reads then writes each value once, in one transaction, with statements
// prepared once; returns -1 when the store cannot be used.
double PlainSqliteMicroseconds(const std::vector<std::pair<std::string, std::string>>& values) {
  sqlite3* db = nullptr;
  if (sqlite3_open(device::StorePath().c_str(), &db) != SQLITE_OK) return -1;
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS bench_values (key TEXT, name TEXT, data, PRIMARY KEY (key, name)) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(db, "SELECT data FROM bench_values WHERE key = ?1 AND name = ?2", -1, &read, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO bench_values (key, name, data) VALUES (?1, ?2, ?3)", -1, &write,
                     nullptr);
  auto round = [&](int seed) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [key, name] : values) {
      sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(read, 2, name.c_str(), -1, SQLITE_STATIC);
      while (sqlite3_step(read) == SQLITE_ROW) {
      }
      sqlite3_reset(read);
    }
    for (const auto& [key, name] : values) {
      sqlite3_bind_text(write, 1, key.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 2, name.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(write, 3, seed);
      sqlite3_step(write);
      sqlite3_reset(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  };
  round(0);
  auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) round(i);
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRounds;
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  sqlite3_exec(db, "DROP TABLE bench_values", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return micros;
}

}  // namespace

void SettingsLoadSave() {
  PopulateRegistry();
  const auto values = StoredValues();
  double model = ModelMicroseconds();
  double plain = PlainSqliteMicroseconds(values);
  if (plain <= 0) {
    std::printf("settings load+save: the store could not be opened for the reference\n");
    return;
  }
  std::printf("settings load+save (%zu reads, %zu writes): %.0f us, plain SQLite %.0f us, ratio %.1f\n",
              values.size(), values.size(), model, plain, model / plain);
}

}  // namespace pocket::bench
