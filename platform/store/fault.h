// What went wrong with the device store, for the command line to report:
// the first failure of this process that is not a busy store or a refused
// row (a damaged file, a read-only one, a full disk), with SQLite's reason.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pocket::store {

struct Fault {
  std::string what;    // "reading the store", "writing the store", "opening the store"
  std::string reason;  // SQLite's words: "database disk image is malformed"
  int code = 0;        // SQLite's primary result code: SQLITE_CORRUPT, SQLITE_READONLY...
  bool damaged() const;  // the store's contents are lost or unreadable, not merely refused
  bool writing() const { return what == "writing the store"; }
  bool diskFull() const;  // only writing fills a disk, whatever call met it
};

std::optional<Fault> FirstFault();

// Watches the store for the length of one call: a read that fails is then
// the call's failure, never an empty answer or "not found".
class FaultWatch {
 public:
  FaultWatch();
  // The latest fault since the watch began, if any.
  std::optional<Fault> Seen() const;

 private:
  uint64_t start_;
};

// `call`'s result, or `onFault(fault)` when the store failed meanwhile.
template <typename Call, typename OnFault>
auto Watched(Call call, OnFault onFault) -> decltype(call()) {
  FaultWatch watch;
  auto result = call();
  if (auto fault = watch.Seen()) return onFault(*fault);
  return result;
}

// SQLite's quick check of the open store, before a command writes to it:
// false, with the first fault set, when the store is damaged.
bool CheckQuickly();

}  // namespace pocket::store
