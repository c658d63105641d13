#include "device.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <system_error>

#include "text.h"

namespace pocket::device {
namespace fs = std::filesystem;

namespace {

std::string g_error;
constexpr char kStoreFile[] = "store.db";
constexpr char kFsFolder[] = "fs";

fs::path DefaultRoot() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "pocket" / "default";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "pocket" / "default";
}

fs::path ConfiguredRoot() {
  if (const char* dir = std::getenv("POCKET_DEVICE"); dir && *dir) return fs::absolute(dir);
  return DefaultRoot();
}

// Links followed on the way before a path counts as a loop, as the kernel's bound.
constexpr int kMaxLinks = 40;

// Where `path` leads on the host, every link followed whether or not what
// it names exists (a dangling link still leads somewhere a create would
// write); nullopt for a loop or a link that cannot be read.
std::optional<fs::path> Resolve(const fs::path& path) {
  std::deque<fs::path> pending(path.begin(), path.end());
  fs::path resolved = "/";
  int links = 0;
  while (!pending.empty()) {
    fs::path part = std::move(pending.front());
    pending.pop_front();
    if (part == "/" || part == "." || part.empty()) continue;
    if (part == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    fs::path next = resolved / part;
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(next, ec))) {
      resolved = std::move(next);
      continue;
    }
    fs::path target = fs::read_symlink(next, ec);
    if (ec || ++links > kMaxLinks) return std::nullopt;
    if (target.is_absolute()) resolved = "/";
    pending.insert(pending.begin(), target.begin(), target.end());
  }
  return resolved;
}

}  // namespace

std::optional<fs::path> Root() {
  fs::path root = ConfiguredRoot();
  std::error_code ec;
  fs::create_directories(root / kFsFolder, ec);
  if (ec || !fs::is_directory(root / kFsFolder)) {
    g_error = "cannot use device " + root.string() + ": " + (ec ? ec.message() : "not a directory");
    return std::nullopt;
  }
  return root;
}

const std::string& LastError() { return g_error; }

fs::path Folder() { return ConfiguredRoot(); }

bool IsDefault() {
  std::error_code ec;
  return ConfiguredRoot() == DefaultRoot() || fs::equivalent(ConfiguredRoot(), DefaultRoot(), ec);
}

bool Holds(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / kStoreFile, ec) || fs::is_directory(folder / kFsFolder, ec);
}

fs::path StorePath() { return ConfiguredRoot() / kStoreFile; }

fs::path FsRoot() { return ConfiguredRoot() / kFsFolder; }

std::optional<fs::path> MapPath(std::wstring_view devicePath) {
  std::string utf8 = text::ToUtf8(devicePath);
  if (utf8.find('/') != std::string::npos || (utf8.size() >= 2 && utf8[1] == ':')) return std::nullopt;
  fs::path relative;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\\', start);
    if (end == std::string::npos) end = utf8.size();
    std::string part = utf8.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") relative /= part;
    start = end + 1;
  }
  fs::path root = FsRoot();
  fs::path host = root / relative;
  // A link may point anywhere, existing or not: follow them all and check
  // the end stays inside.
  std::optional<fs::path> resolved = Resolve(host);
  std::optional<fs::path> resolvedRoot = Resolve(root);
  if (!resolved || !resolvedRoot) return std::nullopt;
  auto [rootEnd, _] = std::mismatch(resolvedRoot->begin(), resolvedRoot->end(), resolved->begin(), resolved->end());
  if (rootEnd != resolvedRoot->end()) return std::nullopt;
  return host;
}

}  // namespace pocket::device
