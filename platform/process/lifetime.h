// A device program's life as the device sees it: it enters the process
// table and journals `process.start` before its WinMain runs, and journals
// `process.exit` and leaves the table when WinMain returns.
#pragma once
#include <string_view>

namespace pocket::process {

void BeginProgram(std::wstring_view commandLine);
void EndProgram(int exitCode);

}  // namespace pocket::process
