// Starting device programs from the command line the way the platform does
// (detached), and waiting for them when a script wants to see the result.
#pragma once
#include <string>
#include <vector>

#include "notify/firing.h"
#include "process/start.h"

namespace pocket::cli {

// Starts `application` (a device path or bare name) with `arguments`; on
// failure says why on standard error.
std::optional<process::Started> Launch(const std::string& application, const std::string& arguments, bool headless);

// Prints what a firing started (registration, program, command line, pid),
// says on standard error why each refused start failed, and answers the
// programs to wait for: the started applications, and the
// reminder windows too `withReminders` (a script ends those).
std::vector<process::Started> Launched(const std::vector<notify::Launch>& launched, bool withReminders);

// The journal's newest entry before programs are started: what they journal
// (their exits, their scripts' failures) comes after it.
int64_t JournalMark();

// Waits until every started program has ended, as long as the device makes
// progress: one still running when nothing was journalled for a while is
// ended, with a message. Says why for each program that was ended so, whose
// script failed, or that exited with a code other than 0; false then.
bool WaitForAll(const std::vector<process::Started>& started, int64_t journalMark);

}  // namespace pocket::cli
