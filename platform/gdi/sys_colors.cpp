#include "gdi/sys_colors.h"

#include <array>

#include "gdi/objects.h"

namespace pocket::gdi {
namespace {

constexpr std::array<COLORREF, C_SYS_COLOR_TYPES> kColors = {
    RGB(224, 224, 224),  // scroll bar
    RGB(255, 255, 255),  // desktop
    RGB(0, 82, 165),     // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 92, 184),     // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(216, 216, 216),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(224, 224, 224),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(232, 232, 232),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(255, 255, 255),  // static background
    RGB(0, 0, 0),        // static text
    RGB(0, 82, 165),     // active caption gradient
    RGB(128, 128, 128),  // inactive caption gradient
};

// Indices come with or without SYS_COLOR_INDEX_FLAG; -1 when unknown.
int Slot(int index) {
  const int slot = index & ~SYS_COLOR_INDEX_FLAG;
  return slot >= 0 && slot < C_SYS_COLOR_TYPES ? slot : -1;
}

HBRUSH BrushOf(int slot) {
  static const auto brushes = [] {
    std::array<HBRUSH, C_SYS_COLOR_TYPES> made{};
    for (int i = 0; i < C_SYS_COLOR_TYPES; ++i)
      made[i] = static_cast<HBRUSH>(AddStockObject(Brush{false, kColors[i]}));
    return made;
  }();
  return brushes[slot];
}

}  // namespace

HBRUSH SysColorBrushFromValue(HBRUSH brush) {
  const auto value = reinterpret_cast<uintptr_t>(brush);
  if (value == 0 || value > (SYS_COLOR_INDEX_FLAG | C_SYS_COLOR_TYPES)) return nullptr;
  const auto index = static_cast<int>(value - 1);
  if ((index & ~SYS_COLOR_INDEX_FLAG) >= C_SYS_COLOR_TYPES) return nullptr;
  return BrushOf(index & ~SYS_COLOR_INDEX_FLAG);
}

}  // namespace pocket::gdi

using namespace pocket::gdi;

extern "C" DWORD GetSysColor(int index) {
  const int slot = Slot(index);
  return slot < 0 ? 0 : kColors[slot];
}

// Shared brushes, like stock objects: DeleteObject leaves them alone.
extern "C" HBRUSH GetSysColorBrush(int index) {
  const int slot = Slot(index);
  if (slot < 0) return nullptr;
  auto lock = Lock();
  return BrushOf(slot);
}
