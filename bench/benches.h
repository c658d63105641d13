// The benchmarks of pocket-bench: each measures its subject and a reference
// in the same run and prints one line with their ratio.
#pragma once

namespace pocket::bench {

// LoadSettings then SaveSettings on a fully populated registry, against the
// same reads and writes as plain SQLite statements in one transaction.
void SettingsLoadSave();

// The monitor's task scan over 100,000 tasks against plain SQLite doing the
// same reads and writes, and its peak memory at 1,000 and 100,000 tasks.
void TaskScan();

// Whole programs run headless: start to first paint and peak memory of each
// program's typical run, against the smallest program that paints.
void ProgramStartsAndMemory();

}  // namespace pocket::bench
