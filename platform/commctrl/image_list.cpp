// Image lists: images of one size, each kept as its own ARGB pixels, so an
// icon or bitmap added may be destroyed at once. A masked list (ILC_MASK)
// keeps what the mask or the icon leaves transparent; its background colour
// (CLR_NONE at first) fills those pixels when it draws.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gdi/objects.h"
#include "gdi/surface.h"
#include "resources/icon_image.h"

struct _IMAGELIST {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<pocket::resources::IconImage> images;
};

namespace {

using pocket::resources::IconImage;

std::map<HIMAGELIST, std::unique_ptr<_IMAGELIST>>& Lists() {
  static std::map<HIMAGELIST, std::unique_ptr<_IMAGELIST>> lists;
  return lists;
}

// A live list, or null for any other handle.
HIMAGELIST Live(HIMAGELIST list) { return Lists().contains(list) ? list : nullptr; }

uint32_t Opaque(COLORREF color) {
  return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// The image `index` of a bitmap strip, one image width each; the mask's set
// (white) pixels are transparent in a masked list.
IconImage Cut(const pocket::gdi::Bitmap& strip, const pocket::gdi::Bitmap* mask, int index, int cx, int cy,
              bool masked) {
  IconImage image{cx, cy, std::vector<uint32_t>(static_cast<size_t>(cx) * static_cast<size_t>(cy))};
  for (int y = 0; y < cy && y < strip.height; ++y)
    for (int x = 0; x < cx; ++x) {
      const int sx = index * cx + x;
      if (sx >= strip.width) continue;
      const auto at = static_cast<size_t>(y) * static_cast<size_t>(strip.width) + static_cast<size_t>(sx);
      const bool clear = masked && mask && (mask->pixels[at] & 0xFFFFFF) != 0;
      image.pixels[static_cast<size_t>(y * cx + x)] = clear ? 0 : 0xFF000000u | strip.pixels[at];
    }
  return image;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto list = std::make_unique<_IMAGELIST>(_IMAGELIST{cx, cy, flags, CLR_NONE, {}});
  const HIMAGELIST handle = list.get();
  Lists().emplace(handle, std::move(list));
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return Lists().erase(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list) {
  return Live(list) ? static_cast<int>(list->images.size()) : 0;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  if (!Live(list)) return -1;
  const auto lock = pocket::gdi::Lock();
  const auto* strip = pocket::gdi::Find<pocket::gdi::Bitmap>(image);
  if (!strip) return -1;
  const auto* mask_bits = pocket::gdi::Find<pocket::gdi::Bitmap>(mask);
  const int first = static_cast<int>(list->images.size());
  for (int index = 0; index < std::max(1, strip->width / list->cx); ++index)
    list->images.push_back(Cut(*strip, mask_bits, index, list->cx, list->cy, list->flags & ILC_MASK));
  return first;
}

// -1 adds the icon at the end; the answer is where it went.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  const IconImage* image = pocket::resources::IconFromHandle(icon);
  if (!Live(list) || !image || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  IconImage copy = pocket::resources::Resized(*image, list->cx, list->cy);
  if (!(list->flags & ILC_MASK))
    for (uint32_t& pixel : copy.pixels) pixel |= 0xFF000000u;
  if (index == -1) {
    list->images.push_back(std::move(copy));
    return static_cast<int>(list->images.size()) - 1;
  }
  list->images[static_cast<size_t>(index)] = std::move(copy);
  return index;
}

// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index) {
  if (!Live(list) || index < -1 || index >= static_cast<int>(list->images.size())) return FALSE;
  if (index == -1) list->images.clear();
  else list->images.erase(list->images.begin() + index);
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  if (!Live(list) || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

// A new size empties the list.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  if (!Live(list) || cx <= 0 || cy <= 0) return FALSE;
  list->cx = cx;
  list->cy = cy;
  list->images.clear();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  if (!Live(list)) return CLR_NONE;
  const COLORREF previous = list->background;
  list->background = color;
  return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) { return Live(list) ? list->background : CLR_NONE; }

// ILD_TRANSPARENT (or a CLR_NONE background) leaves the transparent pixels
// alone; ILD_MASK draws the mask: black where the image is, white elsewhere.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  if (!Live(list) || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  IconImage drawn = list->images[static_cast<size_t>(index)];
  const bool fill = !(style & ILD_TRANSPARENT) && list->background != CLR_NONE;
  for (uint32_t& pixel : drawn.pixels) {
    const bool transparent = (pixel >> 24) == 0;
    if (style & ILD_MASK) pixel = transparent ? 0xFFFFFFFFu : 0xFF000000u;
    else if (transparent && fill) pixel = Opaque(list->background);
  }
  pocket::gdi::DrawArgb(dc, x, y, drawn.pixels.data(), drawn.width, drawn.height);
  return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  if (!Live(list) || index < 0 || index >= static_cast<int>(list->images.size())) return nullptr;
  return pocket::resources::CreateIconFromImage(list->images[static_cast<size_t>(index)]);
}
