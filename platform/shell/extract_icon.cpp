// ExtractIconExW: the icons of an installed program or library, read from
// its file without running it.
#include <windows.h>
#include <shellapi.h>

#include "process/programs.h"
#include "resources/icon_image.h"
#include "resources/program_file.h"
#include "resources/res_image.h"

namespace {

using pocket::resources::Entry;

// The type is compared in the argument's parsed form, so RT_ICON and RT_GROUP_ICON match by
// ordinal.
bool IsType(const Entry& entry, LPCWSTR type) { return entry.type == pocket::resources::FromArgument(type); }

// RT_ICON images are looked up by the ordinals the group lists, and the best-fitting one is
// resized to size x size. Each call makes a new HICON for the caller, or null when nothing
// decodes.
HICON Extract(const std::vector<Entry>& entries, const Entry& group, int size) {
  auto imageData = [&entries](WORD id) -> std::span<const uint8_t> {
    for (const Entry& entry : entries)
      if (IsType(entry, RT_ICON) && entry.name.ordinal == id) return entry.data;
    return {};
  };
  pocket::resources::IconImage image = pocket::resources::GroupImage(group.data, imageData, size, size);
  return image.pixels.empty() ? nullptr : pocket::resources::CreateIconFromImage(std::move(image));
}

}  // namespace

extern "C" UINT ExtractIconExW(LPCWSTR file, int index, HICON* large, HICON* small, UINT icons) {
  if (!file) return 0;
  std::optional<std::wstring> path = pocket::process::CanonicalPath(file);
  std::optional<pocket::process::Installed> installed = path ? pocket::process::Lookup(*path) : std::nullopt;
  if (!installed) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // The entries point into `image`, which lives until the icons are made.
  const std::vector<uint8_t> image = pocket::resources::ReadFileResources(installed->host);
  const std::vector<Entry> entries = pocket::resources::Walk(image);
  std::vector<const Entry*> groups;
  for (const Entry& entry : entries)
    if (IsType(entry, RT_GROUP_ICON)) groups.push_back(&entry);
  // Index -1 with no output arrays asks only for the number of icon groups.
  if (index == -1 && !large && !small) return static_cast<UINT>(groups.size());

  std::vector<const Entry*> wanted;
  // A negative index names a group by resource id: -5 selects the groups whose ordinal is 5.
  if (index < 0) {
    for (const Entry* group : groups)
      if (group->name.ordinal == static_cast<WORD>(-index)) wanted.push_back(group);
  } else {
    // A non-negative index takes groups in file order, starting there, up to `icons` of them.
    for (size_t i = static_cast<size_t>(index); i < groups.size() && wanted.size() < icons; ++i)
      wanted.push_back(groups[i]);
  }
  UINT extracted = 0;
  for (const Entry* group : wanted) {
    if (extracted == icons) break;
    // Large icons use the SM_CXICON size and small ones SM_CXSMICON; a group that fails to decode
    // leaves a null slot but is still counted.
    if (large) large[extracted] = Extract(entries, *group, GetSystemMetrics(SM_CXICON));
    if (small) small[extracted] = Extract(entries, *group, GetSystemMetrics(SM_CXSMICON));
    ++extracted;
  }
  // Counts the groups processed, not how many non-null icons were made.
  return extracted;
}
