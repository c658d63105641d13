// Host executables a device runs by host path (`pocket run /path/x`): only
// those built for the device, i.e. linked against this platform library, so
// a shared command line or backup cannot run an interpreter or a shell.
#pragma once
#include <filesystem>

namespace pocket::process {

// True when `executable` is an ELF program whose needed libraries include
// the platform library this process uses.
bool BuiltForDevice(const std::filesystem::path& executable);

}  // namespace pocket::process
