// Creating, inspecting and deleting graphics objects.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/stock.h"

using namespace pocket::gdi;

namespace {

// With no buffer, this gives the full size of T. Otherwise it copies at most `size` bytes and
// returns how many, so a short buffer gets a truncated prefix, and a zero or negative size copies
// nothing and returns 0.
template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
  if (!buffer) return sizeof(T);
  const int n = std::min<int>(size, sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, n);
  return n;
}

}  // namespace

extern "C" HGDIOBJ GetStockObject(int index) {
  auto lock = Lock();
  return Stock(index);
}

extern "C" HBRUSH CreateSolidBrush(COLORREF color) {
  auto lock = Lock();
  // Only the low 24 bits of the COLORREF are kept, dropping its top byte; the brush is created
  // solid, not hollow.
  return static_cast<HBRUSH>(AddObject(Brush{false, color & 0x00FFFFFF}));
}

extern "C" HPEN CreatePen(int style, int width, COLORREF color) {
  // Any other style is refused before locking; a negative width is stored as 0.
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return nullptr;
  auto lock = Lock();
  return static_cast<HPEN>(AddObject(Pen{style, std::max(width, 0), color & 0x00FFFFFF}));
}

extern "C" HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  auto lock = Lock();
  Font created{*font};
  // Forcing the last character to null keeps a face name that fills all LF_FACESIZE characters
  // from running past the array.
  created.log.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return static_cast<HFONT>(AddObject(created));
}

extern "C" HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                             DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = static_cast<BYTE>(underline);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copying into a zeroed LOGFONTW with LF_FACESIZE - 1 leaves room for the terminator. Going
  // through CreateFontIndirectW makes both entry points store fonts the same way.
  if (faceName) std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

extern "C" HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // The size limits are checked before locking; the bitmap starts with every pixel zero.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
  auto lock = Lock();
  if (!FindDC(dc)) return nullptr;
  Bitmap bitmap{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0), nullptr};
  return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

// Stock objects are never deleted; an object still selected into a DC is
// refused, as documented, so no DC is left holding a dead handle.
extern "C" BOOL DeleteObject(HGDIOBJ object) {
  auto lock = Lock();
  if (!FindObject(object)) return FALSE;
  // A stock object reports success yet stays in place, so code that deletes everything it was
  // handed does not fail.
  if (IsStockObject(object)) return TRUE;
  if (IsSelected(object)) return FALSE;
  RemoveObject(object);
  return TRUE;
}

extern "C" DWORD GetObjectType(HGDIOBJ object) {
  auto lock = Lock();
  // DC handles are tried first because they arrive through the same argument; a memory DC reports
  // OBJ_MEMDC.
  if (DeviceContext* dc = FindDC(static_cast<HDC>(object))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
  Object* found = FindObject(object);
  if (!found) return 0;
  return std::visit(
      [](const auto& o) -> DWORD {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, Brush>) return OBJ_BRUSH;
        if constexpr (std::is_same_v<T, Pen>) return OBJ_PEN;
        if constexpr (std::is_same_v<T, Font>) return OBJ_FONT;
        if constexpr (std::is_same_v<T, Region>) return OBJ_REGION;
        // Any alternative not matched above is reported as a bitmap.
        return OBJ_BITMAP;
      },
      *found);
}

// With a null buffer, the size the object's description needs. A region has
// no description to give.
extern "C" int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  auto lock = Lock();
  Object* found = FindObject(object);
  if (!found || std::holds_alternative<Region>(*found)) return 0;
  if (const Brush* brush = std::get_if<Brush>(found))
    return CopyOut(LOGBRUSH{brush->hollow ? UINT{BS_NULL} : UINT{BS_SOLID}, brush->color, 0}, size, buffer);
  if (const Pen* pen = std::get_if<Pen>(found))
    return CopyOut(LOGPEN{static_cast<UINT>(pen->style), {pen->width, 0}, pen->color}, size, buffer);
  if (const Font* font = std::get_if<Font>(found)) return CopyOut(font->log, size, buffer);
  const Bitmap& bitmap = std::get<Bitmap>(*found);
  // Described as one plane at 32 bits per pixel, width * 4 bytes per row, with no pointer to the
  // bits.
  return CopyOut(BITMAP{0, bitmap.width, bitmap.height, bitmap.width * 4, 1, 32, nullptr}, size, buffer);
}
