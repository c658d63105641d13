// Saved states of a device: the store through SQLite's online backup (one
// consistent snapshot, taken while programs run) with the device's file
// system, in one SQLite file a user can keep and share.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "store.h"

namespace pocket::store {

// Writes the current device into `file`: beside it first, renamed over it
// only when complete, so a failure leaves what was there. Refuses a `file`
// that is not a regular file (a device, a pipe, a link). False with `why`.
bool Backup(const std::filesystem::path& file, std::string& why);

// What a restore makes of the staged store and files before they replace
// the device's own (the programs are the build's, never the saved state's).
using StagedFinish = std::function<bool(Connection& store, const std::filesystem::path& fsRoot)>;
// Puts a saved state back into the current device, store and files
// together; the caller makes sure no program runs on it. False with `why`
// and the device as it was.
bool Restore(const std::filesystem::path& file, const StagedFinish& finish, std::string& why);

}  // namespace pocket::store
