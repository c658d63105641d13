// Icons from RT_GROUP_ICON resources: the group lists the images of one icon
// at several sizes and depths (each an RT_ICON); loading picks the image that
// best fits the size asked for and keeps its pixels as ARGB for drawing.
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "gdi/surface.h"
#include "resources/icon_image.h"
#include "resources/res_image.h"

namespace pocket::resources {
namespace {

// The handheld's standard icon size (SM_CXICON, SM_CYICON).
constexpr int kSystemIconSize = 32;
// The group header is reserved, type and count words; each entry is width, height, colour count
// and reserved bytes, planes and bits words, the image's byte size and its RT_ICON id.
constexpr size_t kGroupHeaderBytes = 6, kGroupEntryBytes = 14;

struct Icon {
  IconImage image;
  bool shared = false;  // LoadIconW and LR_SHARED icons belong to the module
};

// Owns every icon; a handle is the address of its Icon.
std::map<HICON, std::unique_ptr<Icon>>& Icons() {
  static std::map<HICON, std::unique_ptr<Icon>> icons;
  return icons;
}

HICON Add(IconImage image, bool shared) {
  auto icon = std::make_unique<Icon>(Icon{std::move(image), shared});
  auto handle = reinterpret_cast<HICON>(icon.get());
  Icons().emplace(handle, std::move(icon));
  return handle;
}

struct GroupEntry {
  int width, height, bits;
  WORD id;
};

std::vector<GroupEntry> ReadGroup(std::span<const uint8_t> group) {
  std::vector<GroupEntry> entries;
  if (group.size() < kGroupHeaderBytes) return entries;
  ByteReader in(group.data());
  in.Skip(4);  // reserved, type
  WORD count = in.Word();
  // Stops after count entries or where the data ends, whichever comes first.
  for (WORD i = 0; i < count && in.offset() + kGroupEntryBytes <= group.size(); ++i) {
    int width = in.Byte(), height = in.Byte();
    in.Skip(4);  // colour count, reserved, planes
    int bits = in.Word();
    in.Dword();  // bytes in the image
    // A size byte of 0 means 256.
    entries.push_back({width ? width : 256, height ? height : 256, bits, in.Word()});
  }
  return entries;
}

// The image closest to the size, larger before smaller, deepest colour first.
const GroupEntry* BestFit(const std::vector<GroupEntry>& entries, int width, int height) {
  const GroupEntry* best = nullptr;
  // Tuples compare in order: asking 24×24 of a 16×16 and a 32×32 entry gives distance 16 to both,
  // and the 32×32 wins for not being smaller; equal sizes then favour more bits per pixel.
  auto rank = [&](const GroupEntry& e) {
    int distance = std::abs(e.width - width) + std::abs(e.height - height);
    bool smaller = e.width < width || e.height < height;
    return std::make_tuple(distance, smaller, -e.bits);
  };
  for (const GroupEntry& entry : entries)
    if (!best || rank(entry) < rank(*best)) best = &entry;
  return best;
}

// cx/cy 0 keep the chosen image's own size.
HICON LoadGroupIcon(HINSTANCE instance, LPCWSTR name, int cx, int cy, bool shared) {
  const Entry* group = Find(instance, FromArgument(RT_GROUP_ICON), FromArgument(name));
  if (!group) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Shared loads of the same group at the same requested size return one handle.
  static std::map<std::tuple<const Entry*, int, int>, HICON> shared_icons;
  auto key = std::make_tuple(group, cx, cy);
  if (shared)
    if (auto it = shared_icons.find(key); it != shared_icons.end()) return it->second;
  // Each image is fetched by its id as an RT_ICON of the same module.
  IconImage image = GroupImage(group->data, [instance](WORD id) { return Data(instance, RT_ICON, MAKEINTRESOURCE(id)); },
                               cx, cy);
  // An empty pixel list is the decoder's sign that nothing could be read.
  if (image.pixels.empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  HICON icon = Add(std::move(image), shared);
  // Cached only after a successful load, so a failure is tried again next time.
  if (shared) shared_icons[key] = icon;
  return icon;
}

}  // namespace

IconImage GroupImage(std::span<const uint8_t> group, const std::function<std::span<const uint8_t>(WORD)>& imageData,
                     int cx, int cy) {
  std::vector<GroupEntry> entries = ReadGroup(group);
  // A size of 0 still picks the image as for the standard 32×32.
  const GroupEntry* fit = BestFit(entries, cx ? cx : kSystemIconSize, cy ? cy : kSystemIconSize);
  if (!fit) return {};
  IconImage image = DecodeIconImage(imageData(fit->id));
  if (image.pixels.empty()) return image;
  return Resized(image, cx ? cx : image.width, cy ? cy : image.height);
}

HICON CreateIconFromImage(IconImage image) { return Add(std::move(image), false); }

const IconImage* IconFromHandle(HICON icon) {
  auto it = Icons().find(icon);
  return it == Icons().end() ? nullptr : &it->second->image;
}

}  // namespace pocket::resources

using namespace pocket::resources;

extern "C" HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return LoadGroupIcon(instance, name, kSystemIconSize, kSystemIconSize, true);
}

extern "C" HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT load) {
  // Only icons from the module's resources are loaded.
  if (type != IMAGE_ICON || (load & LR_LOADFROMFILE)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // Without LR_DEFAULTSIZE a zero size keeps the chosen image's own size.
  if (load & LR_DEFAULTSIZE) {
    if (!cx) cx = kSystemIconSize;
    if (!cy) cy = kSystemIconSize;
  }
  return LoadGroupIcon(instance, name, cx, cy, load & LR_SHARED);
}

extern "C" BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeDraw,
                           UINT flags) {
  const IconImage* image = IconFromHandle(icon);
  if (!image) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  int default_size = flags & DI_DEFAULTSIZE ? kSystemIconSize : 0;
  // A zero size takes 32 under DI_DEFAULTSIZE, otherwise the stored image's size.
  if (!cx) cx = default_size ? default_size : image->width;
  if (!cy) cy = default_size ? default_size : image->height;
  if (flickerFreeDraw) {
    RECT area{x, y, x + cx, y + cy};
    FillRect(dc, &area, flickerFreeDraw);
  }
  IconImage drawn = Resized(*image, cx, cy);
  // The image without its mask covers the whole square.
  if (!(flags & DI_MASK))
    for (uint32_t& pixel : drawn.pixels) pixel |= 0xFF000000u;
  // Colour pixels are drawn only with DI_IMAGE; the optional brush fill above happens either way.
  if (flags & DI_IMAGE) pocket::gdi::DrawArgb(dc, x, y, drawn.pixels.data(), drawn.width, drawn.height);
  return TRUE;
}

extern "C" BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  // DI_NORMAL includes DI_MASK, so the image's transparency is kept.
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

extern "C" BOOL DestroyIcon(HICON icon) {
  auto it = Icons().find(icon);
  if (it == Icons().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Shared icons stay in the map and their handles stay valid; the call still succeeds.
  if (!it->second->shared) Icons().erase(it);
  return TRUE;
}
