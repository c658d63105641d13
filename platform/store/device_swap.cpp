/*
 * Stages a replacement store and file tree beside the device's own and swaps them in by renames.
 * The old files move to fs.old, the staged files to the file root, and then the staged store goes
 * over the store. After a swap cut short, what is left tells FinishInterruptedSwap what to do:
 * fs.old with the staged store still present means undo, fs.old alone means only remove the old
 * files.
 */
#include "device_swap.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "../kernel/device.h"
#include "store.h"

namespace pocket::store {
namespace {

namespace fs = std::filesystem;

fs::path DeviceFolder() { return device::StorePath().parent_path(); }
fs::path OldFs() { return DeviceFolder() / "fs.old"; }

// Immutable and append-only entries cannot be removed, not even by root.
bool Pinned(const fs::path& path) {
  // O_NOFOLLOW makes a link fail to open and O_NONBLOCK keeps a pipe from blocking; either
  // failure, or a file system that rejects the ioctl, counts as not pinned.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  const bool pinned = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
  ::close(fd);
  return pinned;
}

bool Removable(const fs::path& path, bool folder, std::string& why) {
  if (Pinned(path)) {
    why = path.string() + " is immutable or append-only";
    return false;
  }
  if (folder && ::access(path.c_str(), W_OK | X_OK) != 0) {
    why = "no permission to empty " + path.string();
    return false;
  }
  return true;
}

}  // namespace

fs::path StagedStore() { return DeviceFolder() / "store.db.staged"; }
fs::path StagedFs() { return DeviceFolder() / "fs.staged"; }

bool BeginStaging(std::string& why) {
  AbandonStaging();
  std::error_code ec;
  fs::create_directory(StagedFs(), ec);
  if (ec) why = "cannot stage in " + DeviceFolder().string() + ": " + ec.message();
  return !ec;
}

void AbandonStaging() {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(StagedStore().string() + suffix, ec);
  fs::remove_all(StagedFs(), ec);
}

bool CanRemoveTree(const fs::path& tree, std::string& why) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(tree, ec))) return true;
  if (!Removable(tree, fs::is_directory(fs::symlink_status(tree, ec)), why)) return false;
  for (auto entry = fs::recursive_directory_iterator(tree, ec); !ec && entry != fs::recursive_directory_iterator();
       entry.increment(ec))
    if (!Removable(entry->path(), entry->is_directory(ec) && !entry->is_symlink(ec), why)) return false;
  if (ec) why = "cannot read " + tree.string() + ": " + ec.message();
  return !ec;
}

bool SwapInStaged(std::string& why) {
  auto refuse = [&why](std::string reason) {
    why = std::move(reason);
    AbandonStaging();
    return false;
  };
  if (!CanRemoveTree(device::FsRoot(), why)) return refuse(why + "; nothing changed");
  Close();
  // The old store's log must not meet the new store (no program runs on a
  // device being replaced, so nothing else holds it).
  std::error_code ec;
  const std::string store = device::StorePath().string();
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(store + suffix, ec);
  if (fs::exists(device::FsRoot())) fs::rename(device::FsRoot(), OldFs(), ec);
  if (ec) return refuse("cannot set the device's files aside: " + ec.message() + "; nothing changed");
  fs::rename(StagedFs(), device::FsRoot(), ec);
  if (!ec) fs::rename(StagedStore(), store, ec);
  if (ec) {
    std::string reason = ec.message();
    FinishInterruptedSwap();
    return refuse("cannot put the new store and files in place: " + reason + "; nothing changed");
  }
  // A failure here is ignored. fs.old is left with no staged store, which FinishInterruptedSwap
  // removes on the next open.
  fs::remove_all(OldFs(), ec);
  return true;
}

void FinishInterruptedSwap() {
  std::error_code ec;
  if (!fs::exists(OldFs(), ec)) return;
  // The staged store still waiting means the swap did not happen: the old
  // files go back.
  if (fs::exists(StagedStore(), ec)) {
    // For example, a crash after both folder renames but before the store's leaves fs.old and the
    // staged store, but no staged folder. The new files in the root go back to the staged folder,
    // and fs.old goes back to the root.
    if (!fs::exists(StagedFs(), ec)) fs::rename(device::FsRoot(), StagedFs(), ec);
    fs::rename(OldFs(), device::FsRoot(), ec);
    AbandonStaging();
    return;
  }
  fs::remove_all(OldFs(), ec);
}

}  // namespace pocket::store
