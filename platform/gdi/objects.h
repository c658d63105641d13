// The table of graphics objects behind HGDIOBJ handles. Handles are table
// keys, never pointers, so a stale or foreign handle is refused instead of
// dereferenced.
#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <variant>
#include <vector>

#include "gdi/region.h"

namespace pocket::gdi {

struct Brush {
  bool hollow = false;
  COLORREF color = 0;
};

struct Pen {
  int style = PS_SOLID;
  int width = 1;  // pixels; 0 draws one pixel wide
  COLORREF color = 0;
};

struct Font {
  LOGFONTW log{};
};

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
  HDC selected_into = nullptr;   // a bitmap lives in at most one memory DC
};

// A region object is its rectangles, in the coordinates the program gave.
using Object = std::variant<Brush, Pen, Font, Bitmap, Region>;

// Every graphics call holds this lock while it touches the tables or draws.
std::unique_lock<std::recursive_mutex> Lock();

// A fresh handle value shared by objects and device contexts.
uintptr_t NextHandle();

HGDIOBJ AddObject(Object object);
// Stock objects are never deleted; DeleteObject on one succeeds and does nothing.
HGDIOBJ AddStockObject(Object object);
Object* FindObject(HGDIOBJ handle);
bool IsStockObject(HGDIOBJ handle);
void RemoveObject(HGDIOBJ handle);

template <class T>
T* Find(HGDIOBJ handle) {
  Object* object = FindObject(handle);
  return object ? std::get_if<T>(object) : nullptr;
}

}  // namespace pocket::gdi
