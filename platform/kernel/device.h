// The device is a directory: DIR/store.db (the store) and DIR/fs (the root "\"
// of the device's file system). Chosen by POCKET_DEVICE, else the default under
// the user's data folder; created on first use.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pocket::device {

// The device folder, created if missing; nullopt (with LastError() set) when
// it cannot be created or used.
std::optional<std::filesystem::path> Root();
// The chosen folder as it is, made or not.
std::filesystem::path Folder();
// The default device, which its first use makes; any other is made only on
// purpose (pocket init).
bool IsDefault();
// Whether a folder holds a device: its store, or the files of one that lost it.
bool Holds(const std::filesystem::path& folder);
const std::string& LastError();
std::filesystem::path StorePath();
std::filesystem::path FsRoot();

// Maps a device path ("\Windows\Alarm1.wav", or relative to "\") to the host
// file under FsRoot(). Refuses ".." components, host paths ("C:", "/..."),
// and symbolic links that lead outside the root, whether or not what they
// name exists.
std::optional<std::filesystem::path> MapPath(std::wstring_view devicePath);

}  // namespace pocket::device
