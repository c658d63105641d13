// What went wrong with the device store, for the command line to report:
// the first failure of this process that is not a busy store or a refused
// row (a damaged file, a read-only one, a full disk), with SQLite's reason.
#pragma once
#include <optional>
#include <string>

namespace pocket::store {

struct Fault {
  std::string what;    // "reading the store", "writing the store", "opening the store"
  std::string reason;  // SQLite's words: "database disk image is malformed"
};

std::optional<Fault> FirstFault();

// SQLite's quick check of the open store, before a command writes to it:
// false, with the first fault set, when the store is damaged.
bool CheckQuickly();

}  // namespace pocket::store
