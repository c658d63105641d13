// pocket-bench: every benchmark on temporary devices, repeated, then one
// line per comparison with both medians, their ratio and the spread of all
// three over the repetitions.
#include <benchmark/benchmark.h>
#include <regex.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "benches.h"
#include "store/store.h"

namespace pocket::bench {

const Comparison kComparisons[] = {
    {"settings load+save", "settings/registry", "settings/reference"},
    {"1000 single writes", "single-writes/registry", "single-writes/reference"},
    {"2000 writes beside one 1 MB value", "bulk-writes/with-large-value", "bulk-writes/without"},
    {"reg export of 5000 keys 500 deep, per million characters written", "reg-export/deep", "reg-export/side-by-side"},
};
const size_t kComparisonCount = std::size(kComparisons);

namespace {

std::filesystem::path g_root;

// Prints the aggregates as the console reporter does and keeps every
// repetition's time (microseconds) and label by benchmark name.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> aggregates;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        aggregates.push_back(run);
      } else if (!run.error_occurred) {
        double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        times[run.run_name.function_name].push_back(seconds * 1e6);
        if (!run.report_label.empty()) labels[run.run_name.function_name] = run.report_label;
      }
    }
    if (!aggregates.empty()) ConsoleReporter::ReportRuns(aggregates);
  }

  std::map<std::string, std::vector<double>> times;
  std::map<std::string, std::string> labels;
};

void PrintComparison(const Comparison& comparison, const Collector& collector) {
  auto subject = collector.times.find(comparison.subject);
  auto reference = collector.times.find(comparison.reference);
  if (subject == collector.times.end() || reference == collector.times.end()) return;
  size_t pairs = std::min(subject->second.size(), reference->second.size());
  std::vector<double> ratios;
  for (size_t i = 0; i < pairs; ++i) ratios.push_back(subject->second[i] / reference->second[i]);
  Spread a = Summarize(subject->second), b = Summarize(reference->second), r = Summarize(ratios);
  auto label = collector.labels.find(comparison.reference);
  std::printf("%s%s: %s %.0f us [%.0f-%.0f], %s %.0f us [%.0f-%.0f], ratio %.2f [%.2f-%.2f]\n", comparison.label,
              label == collector.labels.end() ? "" : (" (" + label->second + ")").c_str(), comparison.subject,
              a.median, a.low, a.high, comparison.reference, b.median, b.low, b.high, a.median / b.median, r.low,
              r.high);
}

// Whether the part of the run named `name` is asked for: the benchmark filter
// names the task scan ("task-scan") and the whole programs ("programs") too,
// so that a run of a few benchmarks ends with them.
bool Selected(const std::string& name) {
  std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all") return true;
  bool negated = filter.front() == '-';
  if (negated) filter.erase(0, 1);
  regex_t pattern;
  if (regcomp(&pattern, filter.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  bool matches = regexec(&pattern, name.c_str(), 0, nullptr, 0) == 0;
  regfree(&pattern);
  return matches != negated;
}

// Whether any benchmark of Google Benchmark's part is asked for; none, and
// that part is not started (it would only say that nothing matched).
bool AnyComparisonSelected() {
  return std::any_of(kComparisons, kComparisons + kComparisonCount, [](const Comparison& comparison) {
    return Selected(comparison.subject) || Selected(comparison.reference);
  });
}

// --benchmark_list_tests[=true]: the names are printed, nothing is run.
bool ListOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--benchmark_list_tests" || arg == "--benchmark_list_tests=true" || arg == "--benchmark_list_tests=1")
      return true;
  }
  return false;
}

}  // namespace

Spread Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

void UseDevice(const std::string& name) {
  store::Close();
  setenv("POCKET_DEVICE", (g_root / name).c_str(), 1);
}

}  // namespace pocket::bench

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace pocket::bench;
  std::string root = (fs::temp_directory_path() / "pocket-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) {
    std::perror("pocket-bench: temporary folder");
    return 1;
  }
  g_root = root;
  // Repetitions interleaved, so that a busy moment of the machine falls on
  // subjects and references alike; the command line may say otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions.data(), interleave.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  const bool listOnly = ListOnly(argc, argv);
  RegisterSettingsBenchmarks();
  RegisterLargeValueBenchmarks();
  RegisterRegExportBenchmarks();
  if (AnyComparisonSelected()) {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (!listOnly) {
      std::printf("\nmedian [min-max] of the repetitions; each ratio's range is over the repetitions in turn\n");
      for (size_t i = 0; i < kComparisonCount; ++i) PrintComparison(kComparisons[i], collector);
    }
  }
  benchmark::Shutdown();
  // Parts timed by their own child processes: the monitor's scan, whole programs.
  const struct {
    const char* name;
    void (*run)();
  } kOwnParts[] = {
      {"task-scan", [] { TaskScan(); }},
      {"programs",
       [] {
         UseDevice("programs");
         ProgramStartsAndMemory();
       }},
  };
  for (const auto& part : kOwnParts) {
    if (!Selected(part.name)) continue;
    if (listOnly) {
      std::printf("%s\n", part.name);
      continue;
    }
    part.run();
    pocket::store::Close();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
