#include "automation/runner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>

#include "kernel/journal.h"

#include "user/message_loop.h"
#include "user/messages.h"

namespace pocket::automation {
namespace {

constexpr int kFailedExit = 1;

struct Runner {
  std::filesystem::path file;
  std::vector<Step> steps;
  size_t next = 0;
  std::deque<Input> inputs;  // the rest of the current step
  UINT_PTR waitTimer = 0;
};

Runner& TheRunner() {
  static Runner runner;
  return runner;
}

// Said on the error output, and journalled for a starter that waits for the
// program but does not see that output (pocket notify fire --script).
void Report(const std::string& message) {
  std::fprintf(stderr, "pocket: %s\n", message.c_str());
  journal::Record("script.fail", {{"message", message}});
}

[[noreturn]] void End(const std::string& message) {
  Report(message);
  // Straight out, as a killed process goes: the program is in the middle of
  // its message loop, with no safe point to unwind to.
  std::fflush(nullptr);
  _exit(kFailedExit);
}

void CALLBACK WaitOver(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  TheRunner().waitTimer = 0;
}

// Runs from the message loop whenever the program is about to wait: gives
// the next input, or the next steps until one gives input or waits.
void OnIdle() {
  Runner& runner = TheRunner();
  if (runner.waitTimer) return;
  for (;;) {
    if (!runner.inputs.empty()) {
      Input input = std::move(runner.inputs.front());
      runner.inputs.pop_front();
      input();
      if (user::HasMessage()) return;
      continue;
    }
    if (runner.next == runner.steps.size()) {
      int last = runner.steps.empty() ? 0 : runner.steps.back().line;
      End(Where(runner.file, last, "the script is done and the program waits for input: ended"));
    }
    const Step& step = runner.steps[runner.next++];
    std::vector<Input> inputs;
    Perform(step, inputs);
    runner.inputs.assign(std::make_move_iterator(inputs.begin()), std::make_move_iterator(inputs.end()));
    if (runner.waitTimer) return;
  }
}

// A headless run without a script: the first time the program waits for
// input it says so, and how to end it.
void NoticeWaiting() {
  static bool said = false;
  if (std::exchange(said, true)) return;
  const int pid = static_cast<int>(getpid());
  std::fprintf(stderr, "pocket: %s (pid %d) waits for input with no screen and no script; end it with: pocket stop %d, or Ctrl+C\n",
               journal::ProgramName().c_str(), pid, pid);
  std::fflush(stderr);
}

// Installed before the program's code runs.
const bool g_installed = [] {
  const char* file = std::getenv("POCKET_SCRIPT");
  if (!file || !*file) {
    if (const char* notice = std::getenv("POCKET_WAIT_NOTICE"); notice && *notice) user::SetIdleHook(NoticeWaiting);
    return false;
  }
  Runner& runner = TheRunner();
  runner.file = file;
  Script script = LoadScript(runner.file);
  if (script.errorLine < 0) End(script.error);
  if (script.errorLine > 0) End(Where(runner.file, script.errorLine, script.error));
  runner.steps = std::move(script.steps);
  user::SetIdleHook(OnIdle);
  return true;
}();

}  // namespace

void Fail(const Step& step, std::string_view why) {
  End(Where(TheRunner().file, step.line, step.source + ": " + std::string(why)));
}

void NoticeWaitingUnseen() {
  if (TheRunner().file.empty()) NoticeWaiting();
}

int Finish(int exitCode) {
  const Runner& runner = TheRunner();
  if (runner.next >= runner.steps.size()) return exitCode;
  const Step& step = runner.steps[runner.next];
  const size_t more = runner.steps.size() - runner.next - 1;
  Report(Where(runner.file, step.line,
               step.source + ": the program ended before this step" +
                   (more ? " (and " + std::to_string(more) + (more == 1 ? " more)" : " more steps)") : "")));
  return kFailedExit;
}

void StartWait(int64_t ms) {
  Runner& runner = TheRunner();
  runner.waitTimer = SetTimer(nullptr, 0, static_cast<UINT>(ms), WaitOver);
}

}  // namespace pocket::automation
