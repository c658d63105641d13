/*
 * Brackets a program's run. BeginProgram enters the process table before journaling the start with
 * the UTF-8 path and arguments. EndProgram journals the exit code, stops listening, then leaves
 * the table.
 */
#include "lifetime.h"

#include "kernel/journal.h"
#include "kernel/text.h"
#include "process_table.h"
#include "remote_messages.h"
#include "start.h"

namespace pocket::process {

void BeginProgram(std::wstring_view commandLine) {
  std::string path = text::ToUtf8(SelfPath());
  std::string arguments = text::ToUtf8(commandLine);
  Enter(path, arguments);
  journal::Record("process.start", {{"path", path}, {"arguments", arguments}});
}

void EndProgram(int exitCode) {
  journal::Record("process.exit", {{"path", text::ToUtf8(SelfPath())}, {"code", exitCode}});
  StopListening();
  Leave();
}

}  // namespace pocket::process
