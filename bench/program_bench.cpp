// Whole programs run headless through `pocket run`, as a user's run: the
// time from start to the first painted screen (when the script's first step,
// a screenshot, is taken, the program having painted and gone idle) and the
// peak memory of each program's typical run. The reference is the smallest
// program on the device that paints, the stand-in main application.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benches.h"

namespace pocket::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kRepetitions = 5;

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

struct Outcome {
  double seconds;   // start until the first screenshot was written
  long peakKBytes;  // largest resident set of pocket and the program
};

double Now() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// Runs `pocket --device DEVICE ARGS...` with its output discarded.
Outcome RunPocket(const fs::path& device, const std::vector<std::string>& args, const fs::path& firstShot = {}) {
  std::vector<std::string> words = {(BinDir() / "pocket").string(), "--device", device.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (!firstShot.empty()) fs::remove(firstShot);
  const double start = Now();
  pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("POCKET_HEADLESS", "1", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage = {};
  wait4(child, &status, 0, &usage);
  Outcome outcome = {0, usage.ru_maxrss};
  struct stat shot;
  if (!firstShot.empty() && stat(firstShot.c_str(), &shot) == 0)
    outcome.seconds = shot.st_mtim.tv_sec + shot.st_mtim.tv_nsec / 1e9 - start;
  return outcome;
}

fs::path WriteScript(const fs::path& device, const char* name, const char* steps) {
  fs::path path = device / name;
  std::ofstream(path) << steps;
  return path;
}

// One program's typical run on a fresh device; `prepare` is a pocket
// command run before it, not measured, and `input` a file it may read
// (`{input}` among its words).
struct ProgramRun {
  const char* label;
  const char* binary;  // its host binary in the build, absent when not built
  std::vector<std::string> prepare;
  const char* steps;  // the script; its first step is the first screenshot
  std::vector<std::string> program;
  const char* input;
};

// An alarm note of two strokes, its ink in the stored form.
constexpr char kAlarmNote[] =
    R"([{"oid": 1, "props": {"0x00020040": "2026-12-16 10:00:00", )"
    R"("0x00050041": "SU5LAQIAAwAUAB4APAAoAGQAHgACACgAUAAoAHgANeUOlw=="}}])";

const ProgramRun kRuns[] = {
    {"stand-in main application", "Almanor", {}, "shot first.png\nkey escape\n", {"Almanor"}, nullptr},
    {"settings wizard (wizard mode, first page)", "ALSettings", {}, "shot first.png\nkey escape\n", {"ALSettings"},
     nullptr},
    {"settings wizard (tabbed: General, \"30 min\", Finish)",
     "ALSettings",
     {},
     "shot first.png\ntap-text \"General\"\nselect 1018 \"30 min\"\ntap-text \"Finish\"\n",
     {"ALSettings", "tabbed"},
     nullptr},
    {"home screen", "Programs", {}, "shot first.png\nkey escape\n", {}, nullptr},
    {"reminder window (shown, dismissed)",
     "Reminder",
     {"notify", "add", "--at", "2026-12-16 09:45:00", "--title", "Task Reminder", "--text", "Buy milk", "--sound",
      "Alarm1.wav", "--flags", "29"},
     "shot first.png\ntap-text \"Dismiss\"\n",
     {"Reminder", "1"},
     nullptr},
    {"alarm note (shown, dismissed)",
     "ALNotification",
     {"db", "import", "AlmanorAN", "{input}"},
     "shot first.png\ntap-text \"Dismiss\"\n",
     {"ALNotification", "AlarmNote", "1"},
     kAlarmNote},
};

// Ends every program still running on the device (the main application the
// tabbed wizard starts again at its end).
void StopAll(const fs::path& device) {
  const fs::path list = device / "ps.txt";
  const std::string command = "'" + (BinDir() / "pocket").string() + "' --device '" + device.string() +
                              "' ps > '" + list.string() + "'";
  if (std::system(command.c_str()) != 0) return;
  std::ifstream in(list);
  for (std::string pid, rest; in >> pid && std::getline(in, rest);) RunPocket(device, {"stop", pid});
}

struct Measured {
  Spread ms;
  Spread mbytes;
};

Measured Measure(const ProgramRun& run) {
  std::vector<double> ms, mbytes;
  for (int i = 0; i < kRepetitions; ++i) {
    fs::path device = fs::temp_directory_path() / ("pocket-bench-program-" + std::to_string(getpid()));
    fs::remove_all(device);
    RunPocket(device, {"init"});
    std::vector<std::string> prepare = run.prepare;
    if (run.input) {
      std::ofstream(device / "input") << run.input;
      for (std::string& word : prepare)
        if (word == "{input}") word = (device / "input").string();
    }
    if (!prepare.empty()) RunPocket(device, prepare);
    const fs::path script = WriteScript(device, "run.script", run.steps);
    std::vector<std::string> args = {"run", "--headless", "--script", script.string(), "--shots", device.string()};
    args.insert(args.end(), run.program.begin(), run.program.end());
    const Outcome outcome = RunPocket(device, args, device / "first.png");
    StopAll(device);
    fs::remove_all(device);
    ms.push_back(outcome.seconds * 1e3);
    mbytes.push_back(outcome.peakKBytes / 1024.0);
  }
  return {Summarize(ms), Summarize(mbytes)};
}

void PrintRatio(const char* what, const char* unit, const char* subject, Spread a, const char* reference, Spread b) {
  std::printf("%s: %s %.1f %s [%.1f-%.1f], %s %.1f %s [%.1f-%.1f], ratio %.2f [%.2f-%.2f]\n", what, subject,
              a.median, unit, a.low, a.high, reference, b.median, unit, b.low, b.high, a.median / b.median,
              a.low / b.high, a.high / b.low);
}

}  // namespace

void ProgramStartsAndMemory() {
  const ProgramRun& reference = kRuns[0];
  const Measured smallest = Measure(reference);
  for (const ProgramRun& run : kRuns) {
    if (!fs::exists(BinDir() / run.binary)) {
      std::printf("%s: skipped, %s is not built\n", run.label, run.binary);
      continue;
    }
    const Measured measured = &run == &reference ? smallest : Measure(run);
    if (&run != &reference)
      PrintRatio("start to first paint", "ms", run.label, measured.ms, reference.label, smallest.ms);
    PrintRatio("peak memory", "MB", run.label, measured.mbytes, reference.label, smallest.mbytes);
  }
}

}  // namespace pocket::bench
