// `reg export` of deep keys against the same number of keys side by side:
// the time per character written must not grow with depth. Each run's time
// is reported per million characters, so the printed ratio compares the cost
// of a character in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "benches.h"
#include "registry/hive.h"
#include "registry/reg_file.h"
#include "store/store.h"

namespace pocket::bench {
namespace {

constexpr int kKeys = 5000;
constexpr int kDepth = 500;
constexpr wchar_t kTop[] = L"HKEY_CURRENT_USER\\Software\\Export";

// kKeys keys: chains kDepth deep, or all beside one another under kTop.
void MakeKeys(bool deep) {
  if (deep) {
    for (int chain = 0; chain < kKeys / kDepth; ++chain) {
      std::wstring path = std::wstring(kTop) + L"\\c" + std::to_wstring(chain);
      for (int level = 1; level < kDepth; ++level) path += L"\\k";
      registry::CreateKey(path);
    }
  } else {
    for (int key = 0; key < kKeys; ++key) registry::CreateKey(std::wstring(kTop) + L"\\k" + std::to_wstring(key));
  }
}

void Export(benchmark::State& state, const char* device, bool deep) {
  UseDevice(device);
  if (!registry::StoredPath(kTop)) MakeKeys(deep);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const std::vector<std::wstring> paths = registry::Tree(kTop);
    const std::wstring text = registry::FormatRegFile(paths);
    const std::vector<uint8_t> bytes = registry::EncodeRegFile(text);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(bytes.data());
    state.SetIterationTime(took.count() * 1e6 / static_cast<double>(text.size()));
    state.SetLabel(std::to_string(text.size()) + " characters");
  }
}

}  // namespace

void RegisterRegExportBenchmarks() {
  benchmark::RegisterBenchmark("reg-export/deep", Export, "export-deep", true)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("reg-export/side-by-side", Export, "export-flat", false)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(1);
}

}  // namespace pocket::bench
