#include "device.h"

#include <cstdlib>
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
  // A link may point anywhere: resolve what exists and check it stays inside.
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(host, ec);
  fs::path canonicalRoot = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  auto [rootEnd, _] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), resolved.begin(), resolved.end());
  if (rootEnd != canonicalRoot.end()) return std::nullopt;
  return host;
}

}  // namespace pocket::device
