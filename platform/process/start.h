// Starting a device program as a new Linux process of the same device. The
// new process is detached (it outlives its starter and is never its zombie)
// and runs the installed host binary with the device, its name and its
// command line in the environment (see program_main.cpp).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pocket::process {

struct StartRequest {
  std::wstring file{};       // a device path, or a bare name found in \Windows
  std::wstring arguments{};  // the program's whole command line
  int show = 1;            // SW_SHOWNORMAL, handed to WinMain
  bool headless = false;   // no display, whatever the starter has
  // A script (host path) that drives the new program, and its screenshots'
  // folder: handed over explicitly, never inherited from the starter's run.
  std::string script{};
  std::string shots{};
};

struct Started {
  int64_t pid = 0;
  int64_t startTime = 0;  // 0 when it ended at once
};

// Starts the program, or refuses with the last error set and a
// `process.refused` journal entry: ERROR_ACCESS_DENIED for a path leaving
// the device, ERROR_FILE_NOT_FOUND for one that holds no program.
std::optional<Started> Start(const StartRequest& request);

// What `pocket run` and `pocket start` accept: an installed program, never a
// library, by device path or by bare name with or without ".exe" found in
// \Windows, then in the main application's install folder. The canonical
// device path, or nullopt.
std::optional<std::wstring> FindProgram(std::wstring_view name);

// The device path of this process's own program ("\Windows\X.exe").
std::wstring SelfPath();

}  // namespace pocket::process
