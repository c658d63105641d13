// Device contexts: the screen DCs of the window system, memory DCs, the
// objects selected into them and their colour and mode attributes.
#include "gdi/dc.h"

#include <unordered_map>
#include <utility>

#include "gdi/stock.h"
#include "gdi/surface.h"

namespace pocket::gdi {
namespace {

// DCs keyed by handle value. Pointers from FindDC stay valid until that entry is erased, since
// unordered_map keeps its elements in place when it rehashes.
std::unordered_map<uintptr_t, DeviceContext>& Table() {
  static std::unordered_map<uintptr_t, DeviceContext> table;
  return table;
}

uintptr_t Key(HDC dc) { return reinterpret_cast<uintptr_t>(dc); }

// A memory DC starts with a one-pixel bitmap, as documented.
HGDIOBJ DefaultBitmap() {
  // The shared bitmap is made when the first memory DC is created.
  static HGDIOBJ bitmap = AddStockObject(Bitmap{1, 1, std::vector<uint32_t>(1, 0), nullptr});
  return bitmap;
}

// Screen DCs hold no bitmap; CreateCompatibleDC sets one.
DeviceContext NewDC() {
  DeviceContext dc;
  dc.brush = Stock(WHITE_BRUSH);
  dc.pen = Stock(BLACK_PEN);
  dc.font = Stock(SYSTEM_FONT);
  dc.bitmap = nullptr;
  return dc;
}

}  // namespace

// The handle is the key itself, so FindDC needs only a cast back.
HDC AddDC(DeviceContext dc) {
  uintptr_t key = NextHandle();
  Table().emplace(key, std::move(dc));
  return reinterpret_cast<HDC>(key);
}

DeviceContext* FindDC(HDC dc) {
  auto it = Table().find(Key(dc));
  return it == Table().end() ? nullptr : &it->second;
}

void RemoveDC(HDC dc) { Table().erase(Key(dc)); }

// The selected clip region is logical, so it is moved to device coordinates first: with origin
// (20,30) a region {0,0,10,10} becomes {20,30,30,40}.
void SetVisible(DeviceContext& dc, Region visible) {
  dc.visible = std::move(visible);
  dc.clip = dc.visible;
  if (!dc.clip_region) return;
  Region selected = *dc.clip_region;
  OffsetRegion(selected, dc.origin.x, dc.origin.y);
  dc.clip = Combine(dc.clip, selected, RGN_AND);
}

// A linear scan over every DC and each of its four slots.
bool IsSelected(HGDIOBJ object) {
  for (const auto& [key, dc] : Table())
    if (dc.brush == object || dc.pen == object || dc.font == object || dc.bitmap == object) return true;
  return false;
}

Canvas CanvasOf(const DeviceContext& dc) {
  // Here dc.bitmap must name a live bitmap; the canvas draws into its pixels and has no screen to
  // touch.
  if (dc.memory) {
    Bitmap* bitmap = Find<Bitmap>(dc.bitmap);
    return Canvas(bitmap->pixels.data(), bitmap->width, bitmap->height, dc.origin, dc.clip, nullptr);
  }
  Framebuffer& screen = Screen();
  // The screen canvas gets the framebuffer so that drawing marks it changed.
  return Canvas(screen.pixels(), screen.width(), screen.height(), dc.origin, dc.clip, &screen);
}

const Brush& SelectedBrush(const DeviceContext& dc) {
  const Brush* brush = Find<Brush>(dc.brush);
  // A handle that no longer names a brush falls back to the stock white brush.
  return brush ? *brush : *Find<Brush>(Stock(WHITE_BRUSH));
}

const Pen& SelectedPen(const DeviceContext& dc) {
  const Pen* pen = Find<Pen>(dc.pen);
  return pen ? *pen : *Find<Pen>(Stock(BLACK_PEN));
}

const LOGFONTW& SelectedFont(const DeviceContext& dc) {
  const Font* font = Find<Font>(dc.font);
  return (font ? font : Find<Font>(Stock(SYSTEM_FONT)))->log;
}

// The origin is set before SetVisible because any clip region is placed relative to it.
HDC CreateScreenDC(POINT origin, std::vector<RECT> clip) {
  auto lock = Lock();
  DeviceContext dc = NewDC();
  dc.origin = origin;
  SetVisible(dc, std::move(clip));
  return AddDC(std::move(dc));
}

void SetDCClip(HDC handle, std::vector<RECT> clip) {
  auto lock = Lock();
  // Memory DCs are ignored: their visible area always follows the selected bitmap.
  if (DeviceContext* dc = FindDC(handle); dc && !dc->memory) SetVisible(*dc, std::move(clip));
}

void DeleteScreenDC(HDC handle) {
  auto lock = Lock();
  // Memory DCs go only through DeleteDC.
  if (DeviceContext* dc = FindDC(handle); dc && !dc->memory) RemoveDC(handle);
}

namespace {

// The text and background colours; an unknown DC answers CLR_INVALID.
COLORREF ExchangeColor(HDC handle, COLORREF DeviceContext::*color, COLORREF value) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  // std::exchange stores the new colour and answers the previous one.
  return dc ? std::exchange(dc->*color, value) : CLR_INVALID;
}

COLORREF ColorOf(HDC handle, COLORREF DeviceContext::*color) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->*color : CLR_INVALID;
}

}  // namespace

}  // namespace pocket::gdi

using namespace pocket::gdi;

// The argument is ignored; the 1x1 visible area matches the shared one-pixel bitmap.
extern "C" HDC CreateCompatibleDC(HDC) {
  auto lock = Lock();
  DeviceContext dc = NewDC();
  dc.memory = true;
  dc.bitmap = DefaultBitmap();
  SetVisible(dc, {{0, 0, 1, 1}});
  return AddDC(std::move(dc));
}

extern "C" BOOL DeleteDC(HDC handle) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc || !dc->memory) return FALSE;
  // Releasing the bitmap lets another memory DC select it. Screen DCs are refused.
  if (Bitmap* bitmap = Find<Bitmap>(dc->bitmap)) bitmap->selected_into = nullptr;
  RemoveDC(handle);
  return TRUE;
}

extern "C" HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  Object* selected = FindObject(object);
  if (!dc || !selected) return nullptr;
  // Brushes, pens and fonts are swapped in, and the previous handle is the answer.
  if (std::holds_alternative<Brush>(*selected)) return std::exchange(dc->brush, object);
  if (std::holds_alternative<Pen>(*selected)) return std::exchange(dc->pen, object);
  if (std::holds_alternative<Font>(*selected)) return std::exchange(dc->font, object);
  // A region is not held: it is copied as the clip region, and the answer is its complexity.
  if (std::holds_alternative<Region>(*selected)) {
    const int complexity = SelectClipRgn(handle, static_cast<HRGN>(object));
    // The complexity value is returned cast to a handle, and HGDI_ERROR stands for failure.
    return complexity == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(complexity));
  }
  // A bitmap goes into a memory DC only, and into one at a time.
  Bitmap& bitmap = std::get<Bitmap>(*selected);
  // The stock one-pixel bitmap is shared by every memory DC that holds no other.
  const bool shared = IsStockObject(object);
  // Refuses screen DCs and a bitmap that sits in another DC; selecting a bitmap into the DC that
  // already holds it is allowed.
  if (!dc->memory || (!shared && bitmap.selected_into && bitmap.selected_into != handle)) return nullptr;
  // The bitmap being replaced becomes free for other DCs.
  if (Bitmap* previous = Find<Bitmap>(dc->bitmap)) previous->selected_into = nullptr;
  if (!shared) bitmap.selected_into = handle;
  // Drawing now covers the new bitmap's bounds, still limited by any clip region.
  SetVisible(*dc, {{0, 0, bitmap.width, bitmap.height}});
  return std::exchange(dc->bitmap, object);
}

extern "C" HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BRUSH: return dc->brush;
    case OBJ_PEN: return dc->pen;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->bitmap;
    default: return nullptr;
  }
}

extern "C" int GetDeviceCaps(HDC handle, int index) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  switch (index) {
    // A memory DC reports the size of its selected bitmap.
    case HORZRES: return dc->memory ? Find<Bitmap>(dc->bitmap)->width : Screen().width();
    case VERTRES: return dc->memory ? Find<Bitmap>(dc->bitmap)->height : Screen().height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogPixels;
    default: return 0;
  }
}

extern "C" int SetBkMode(HDC handle, int mode) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  // An unknown mode is refused with 0 and changes nothing.
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(dc->bk_mode, mode);
}

extern "C" int GetBkMode(HDC handle) {
  auto lock = Lock();
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->bk_mode : 0;
}

extern "C" COLORREF SetBkColor(HDC handle, COLORREF color) {
  return ExchangeColor(handle, &DeviceContext::bk_color, color);
}

extern "C" COLORREF GetBkColor(HDC handle) { return ColorOf(handle, &DeviceContext::bk_color); }

extern "C" COLORREF SetTextColor(HDC handle, COLORREF color) {
  return ExchangeColor(handle, &DeviceContext::text_color, color);
}

extern "C" COLORREF GetTextColor(HDC handle) { return ColorOf(handle, &DeviceContext::text_color); }
