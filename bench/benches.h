// The benchmarks of pocket-bench. Each subject is measured beside a plain
// SQLite reference doing the same logical work in the same run; main.cpp
// prints their ratio.
#pragma once
#include <string>
#include <vector>

namespace pocket::bench {

// Makes the named device under the run's folder the current one, creating
// it on first use (each pair of benchmarks keeps its own).
void UseDevice(const std::string& name);

// Median, lowest and highest of repeated measurements.
struct Spread {
  double median, low, high;
};
Spread Summarize(std::vector<double> values);

// Registers the benchmarks of one file with Google Benchmark.
void RegisterSettingsBenchmarks();
void RegisterLargeValueBenchmarks();
void RegisterRegExportBenchmarks();

// A subject beside its reference: the line main.cpp prints from their runs.
struct Comparison {
  const char* label;
  const char* subject;
  const char* reference;
};
extern const Comparison kComparisons[];
extern const size_t kComparisonCount;

// The monitor's task scan over 100,000 tasks against plain SQLite doing the
// same reads and writes, and its peak memory at 1,000 and 100,000 tasks,
// each repetition on a device of its own.
void TaskScan();

// Whole programs run headless: start to first paint and peak memory of each
// program's typical run, against the smallest program that paints.
void ProgramStartsAndMemory();

}  // namespace pocket::bench
