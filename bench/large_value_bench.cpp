// Bulk registry writes on a device that holds one large value, against the
// same writes on a device without it: one value must not slow the others.
#include <benchmark/benchmark.h>
#include <ktmw32.h>
#include <windows.h>

#include <string>
#include <vector>

#include "benches.h"

namespace pocket::bench {
namespace {

constexpr int kValuesPerRound = 2000;
constexpr size_t kLargeBytes = 1 << 20;

HKEY CreateKey(const wchar_t* path, HANDLE transaction = nullptr) {
  HKEY key = nullptr;
  if (transaction)
    RegCreateKeyTransactedW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr, transaction, nullptr);
  else
    RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr);
  return key;
}

// One registry transaction writing new values, as an import does.
void BulkWrites(benchmark::State& state, const char* device, bool withLargeValue) {
  UseDevice(device);
  if (withLargeValue) {
    HKEY key = CreateKey(L"Software\\Bulk");
    std::vector<BYTE> large(kLargeBytes, 0x5a);
    RegSetValueExW(key, L"Large", 0, REG_BINARY, large.data(), static_cast<DWORD>(large.size()));
    RegCloseKey(key);
  }
  int round = 0;
  for (auto _ : state) {
    HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    HKEY key = CreateKey(L"Software\\Bulk", transaction);
    for (DWORD i = 0; i < kValuesPerRound; ++i) {
      std::wstring name = L"Value" + std::to_wstring(round) + L"." + std::to_wstring(i);
      RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i);
    }
    CommitTransaction(transaction);
    RegCloseKey(key);
    CloseHandle(transaction);
    ++round;
  }
}

}  // namespace

void RegisterLargeValueBenchmarks() {
  // Fixed rounds, so both devices grow alike.
  benchmark::RegisterBenchmark("bulk-writes/with-large-value", BulkWrites, "large", true)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::RegisterBenchmark("bulk-writes/without", BulkWrites, "plain", false)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
}

}  // namespace pocket::bench
