// A device context over the whole screen, cleared to white, for pixel checks.
#pragma once
#include <windows.h>

#include <vector>

#include "gdi/surface.h"

namespace pocket::testing {

class ScreenDC {
 public:
  explicit ScreenDC(POINT origin = {0, 0},
                    std::vector<RECT> clip = {{0, 0, gdi::kScreenWidth, gdi::kScreenHeight}}) {
    auto& screen = gdi::Screen();
    std::fill(screen.pixels(), screen.pixels() + screen.width() * screen.height(), 0x00FFFFFFu);
    dc_ = gdi::CreateScreenDC(origin, std::move(clip));
  }
  ~ScreenDC() { gdi::DeleteScreenDC(dc_); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

// The screen pixel at (x, y) as a COLORREF, to compare with RGB(...).
inline COLORREF At(int x, int y) {
  const uint32_t p = gdi::Screen().Pixel(x, y);
  return RGB(p >> 16, p >> 8, p);
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0),
                   kBlue = RGB(0, 0, 255);

}  // namespace pocket::testing
