// Saved states of a device: the store through SQLite's online backup (one
// consistent snapshot, taken while programs run) with the device's file
// system, in one SQLite file a user can keep and share.
#pragma once
#include <filesystem>
#include <string>

namespace pocket::store {

// Writes the current device into `file` (replacing it); false with `why`.
bool Backup(const std::filesystem::path& file, std::string& why);
// Puts a saved state back into the current device, store and files; the
// caller makes sure no program runs on it. False with `why`, the device
// then as it was when the file is not a saved state.
bool Restore(const std::filesystem::path& file, std::string& why);

}  // namespace pocket::store
