// The script runner inside a program's process: installed at start-up when
// POCKET_SCRIPT is set, it performs the next step each time the program
// waits for input. A step becomes a list of inputs, given one per idle, so
// each lands after the program has handled the one before.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "automation/script.h"

namespace pocket::automation {

using Input = std::function<void()>;

// Ends the program: the step's line and why it cannot be done, on stderr.
[[noreturn]] void Fail(const Step& step, std::string_view why);

// A run that found no screen window and has no script, now waiting for
// input, says how to end it.
void NoticeWaitingUnseen();

// At the program's end: steps the script did not reach fail the run as a
// step that cannot be done does; otherwise the program's own exit code.
int Finish(int exitCode);

// What each kind of step does (steps.cpp): queues its inputs, or does its
// work at once (shot), or starts a wait.
void Perform(const Step& step, std::vector<Input>& inputs);
// Lets the program run for `ms` of device time before the next step.
void StartWait(int64_t ms);

}  // namespace pocket::automation
