// The separator and the colour sample as they paint on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "custom_controls.h"
#include "gdi/surface.h"
#include "support/device_fixture.h"
#include "wizard.h"

namespace pocket::testing {
namespace {

using CustomControls = DeviceTest;

// The screen pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. RGB's byte
// casts keep only the low byte of each shifted value, so 0x00C81020 becomes RGB(200, 16, 32).
COLORREF At(int x, int y) {
  const uint32_t p = gdi::Screen().Pixel(x, y);
  return RGB(p >> 16, p >> 8, p);
}

// A parent of another colour, so that what the controls leave out shows.
HWND MakeParent() {
  WindowBrush = GetSysColorBrush(COLOR_WINDOW);
  RegisterCustomControls(GetModuleHandleW(nullptr));
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  wc.lpszClassName = L"BlackParent";
  RegisterClassW(&wc);
  // The parent's client area starts at screen row 26, so a child at client y lands on screen row
  // 26 + y. The black background shows wherever a control leaves a pixel unpainted.
  // WS_CLIPCHILDREN stops the parent's erase from painting over its children.
  return CreateWindowExW(0, L"BlackParent", L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, 26, 240, 294, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

// Paints whatever is invalid, as the message loop does.
void Paint() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST_F(CustomControls, ASeparatorOfAnyHeightIsOneLineAlongItsTop) {
  HWND parent = MakeParent();
  const int heights[] = {1, 2, 3, 7};
  for (int i = 0; i < 4; ++i)
    CreateWindowExW(0, SEPARATOR_CLASS, L"", WS_CHILD | WS_VISIBLE, 10, 10 + 20 * i, 100, heights[i], parent,
                    nullptr, GetModuleHandleW(nullptr), nullptr);
  Paint();
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), window = GetSysColor(COLOR_WINDOW);
  for (int i = 0; i < 4; ++i) {
    // Screen row of each separator's top: the parent's 26, plus the child's 10, plus 20 per
    // separator before it.
    const int top = 26 + 10 + 20 * i;
    // The control spans x 10 to 109, so these are its first, middle and last columns.
    for (int x : {10, 60, 109}) EXPECT_EQ(At(x, top), text) << heights[i] << " at " << x;
    // Every row under the top line, within the control's height, is the window colour. For height
    // 1 this loop checks nothing.
    for (int y = top + 1; y < top + heights[i]; ++y) EXPECT_EQ(At(50, y), window) << heights[i] << " row " << y;
    // Column 110 is one past the right edge, where the parent's black shows.
    EXPECT_EQ(At(110, top), RGB(0, 0, 0)) << "nothing beyond its width";
  }
}

TEST_F(CustomControls, TheSampleShowsTheWindowColourUntilARowIsSelected) {
  HWND parent = MakeParent();
  // At client (20, 20) with size 40×16, the sample covers screen x 20 to 59 and y 46 to 61.
  HWND sample = CreateWindowExW(0, COLOR_SAMPLE_CLASS, L"", WS_CHILD | WS_VISIBLE, 20, 20, 40, 16, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  Paint();
  const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_EQ(At(20, 46), frame);
  EXPECT_EQ(At(59, 61), frame);
  // Centre of the sample: x 20 + 20, y 46 + 8.
  EXPECT_EQ(At(40, 54), GetSysColor(COLOR_WINDOW));

  SelectedColorRow = 3;
  EditedColor = RGB(200, 16, 32);
  // Erasing and repainting picks up the new globals, since the sample reads them only when it
  // paints.
  InvalidateRect(sample, nullptr, TRUE);
  Paint();
  EXPECT_EQ(At(40, 54), RGB(200, 16, 32));
  // One pixel inside the frame already has the edited colour, so the fill reaches right up to the
  // frame.
  EXPECT_EQ(At(21, 47), RGB(200, 16, 32));
  EXPECT_EQ(At(20, 46), frame);
}

}  // namespace
}  // namespace pocket::testing
