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

// Says on standard error why each refused start of a firing failed, and
// answers the programs to wait for: the started applications, and the
// reminder windows too `withReminders` (a script ends those).
std::vector<process::Started> Launched(const std::vector<notify::Launch>& launched, bool withReminders);

// Waits until every started program has ended; one still running after
// the bound is ended, with a message.
void WaitForAll(const std::vector<process::Started>& started);

}  // namespace pocket::cli
