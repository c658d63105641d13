// The host entry of every device program (static library `pocketmain`):
// programs are written with WinMain, as on the handheld. The command line
// arrives as the process's arguments (a starter passes it as one argument;
// several are joined with blanks), the show command in POCKET_SHOW.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "automation/runner.h"
#include "kernel/text.h"
#include "lifetime.h"
#include "setup/first_start.h"

int main(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) joined += (i > 1 ? " " : "") + std::string(argv[i]);
  std::wstring commandLine = pocket::text::FromUtf8(joined);
  constexpr int kShowNormal = 1;
  const char* show = std::getenv("POCKET_SHOW");
  pocket::device::FirstStart();
  pocket::process::BeginProgram(commandLine);
  int code = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), show ? std::atoi(show) : kShowNormal);
  code = pocket::automation::Finish(code);
  pocket::process::EndProgram(code);
  return code;
}
