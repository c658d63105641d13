// Image lists: icons and bitmap strips kept at the list's size, drawn by
// index with their transparent pixels left or filled with the background.
#include <commctrl.h>

#include "gdi/screen_dc.h"
#include "resources/icon_image.h"
#include "support/answers.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Builds one 16-pixel masked list and fills it with a scaled icon and a two-image bitmap strip. It
// then walks a table of steps that each act on the shared list and return one number for
// ExpectAnswers to compare. RedIcon and BlueGreenStrip make the inputs. Draws land on the screen
// DC at 20-pixel steps so that each step reads its own pixels with At.
class ImageListTest : public DeviceTest {};

// A 32-pixel red square whose top-left quarter is transparent.
HICON RedIcon() {
  // Pixels are stored row by row, so the pixel at (x, y) is index y * 32 + x. Zeroing rows and
  // columns 0 to 15 clears the top-left quarter.
  resources::IconImage image{32, 32, std::vector<uint32_t>(32 * 32, 0xFFFF0000u)};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.pixels[static_cast<size_t>(y * 32 + x)] = 0;
  return resources::CreateIconFromImage(std::move(image));
}

// A strip of two 16-pixel images: blue, then green.
HBITMAP BlueGreenStrip(HDC screen) {
  // Made 32 wide and 16 tall, so a 16-wide list takes it as two images: blue at index 1 and green
  // at index 2, once the icon holds index 0.
  const HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
  const HDC memory = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(memory, strip);
  const RECT blue{0, 0, 16, 16}, green{16, 0, 32, 16};
  const HBRUSH blue_brush = CreateSolidBrush(RGB(0, 0, 255)), green_brush = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(memory, &blue, blue_brush);
  FillRect(memory, &green, green_brush);
  // The strip is deselected before the memory DC is deleted, so it can then be handed to the list.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(blue_brush);
  DeleteObject(green_brush);
  return strip;
}

TEST_F(ImageListTest, KeepsAndDrawsImagesByIndex) {
  ScreenDC screen;
  const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  ASSERT_NE(list, nullptr);
  const HICON icon = RedIcon();
  const HBITMAP strip = BlueGreenStrip(screen);
  int cx = 0, cy = 0;
  // The steps share the list and build on one another: indices and counts assume the earlier adds
  // and removes.
  const Answer steps[] = {
      {"no size", [] { return LRESULT(ImageList_Create(0, 16, ILC_COLOR, 1, 1) != nullptr); }, 0},
      {"empty", [&] { return LRESULT(ImageList_GetImageCount(list)); }, 0},
      {"an icon added", [&] { return LRESULT(ImageList_AddIcon(list, icon)); }, 0},
      {"the icon is the list's own", [&] { DestroyIcon(icon); return LRESULT(ImageList_GetImageCount(list)); }, 1},
      {"a strip of two added", [&] { return LRESULT(ImageList_Add(list, strip, nullptr)); }, 1},
      {"three", [&] { return LRESULT(ImageList_GetImageCount(list)); }, 3},
      {"size", [&] { ImageList_GetIconSize(list, &cx, &cy); return LRESULT(cx * 100 + cy); }, 1616},
      {"icon drawn: transparent corner left", [&] { ImageList_Draw(list, 0, screen, 0, 0, ILD_NORMAL);
                                                    // The 32-pixel icon is shrunk to 16, so its
                                                    // transparent quarter covers pixels 0 to 7. (2, 2)
                                                    // falls inside it and is expected to stay white,
                                                    // while (12, 12) falls outside it and is red.
                                                    return LRESULT(At(2, 2) == RGB(255, 255, 255)); }, 1},
      {"icon drawn: the rest red", [&] { return LRESULT(At(12, 12) == RGB(255, 0, 0)); }, 1},
      {"a background colour", [&] { return LRESULT(ImageList_SetBkColor(list, RGB(0, 0, 0))); }, LRESULT(CLR_NONE)},
      {"fills the transparent corner", [&] { ImageList_Draw(list, 0, screen, 20, 0, ILD_NORMAL);
                                             // With a background colour set, ILD_NORMAL fills the
                                             // transparent pixels with it. SetBkColor answered the
                                             // previous colour, CLR_NONE.
                                             return LRESULT(At(22, 2) == RGB(0, 0, 0)); }, 1},
      {"unless drawn transparent", [&] { ImageList_Draw(list, 0, screen, 40, 0, ILD_TRANSPARENT);
                                         return LRESULT(At(42, 2) == RGB(255, 255, 255)); }, 1},
      {"the mask", [&] { ImageList_Draw(list, 0, screen, 60, 0, ILD_MASK);
                         // ILD_MASK draws the mask alone: white where the icon is transparent and
                         // black where it is opaque. (72, 12) is the image's (12, 12) when drawn
                         // at x 60.
                         return LRESULT(At(62, 2) == RGB(255, 255, 255) && At(72, 12) == RGB(0, 0, 0)); }, 1},
      {"second of the strip", [&] { ImageList_Draw(list, 2, screen, 80, 0, ILD_NORMAL);
                                    // Index 2 is the strip's green half, because the icon took 0
                                    // and the strip took 1 and 2.
                                    return LRESULT(At(85, 5) == RGB(0, 255, 0)); }, 1},
      {"no such image", [&] { return LRESULT(ImageList_Draw(list, 3, screen, 0, 0, ILD_NORMAL)); }, FALSE},
      {"an icon of an image", [&] { const HICON made = ImageList_GetIcon(list, 1, ILD_NORMAL);
                                    const auto* image = resources::IconFromHandle(made);
                                    // A handle that isn't an icon gives width 0, so a failed
                                    // ImageList_GetIcon shows as 0, not 16.
                                    const LRESULT width = image ? image->width : 0;
                                    DestroyIcon(made);
                                    return width; }, 16},
      {"replace past the end", [&] { return LRESULT(ImageList_ReplaceIcon(list, 5, RedIcon())); }, -1},
      {"one removed", [&] { ImageList_Remove(list, 0); return LRESULT(ImageList_GetImageCount(list)); }, 2},
      {"all removed", [&] { ImageList_RemoveAll(list); return LRESULT(ImageList_GetImageCount(list)); }, 0},
      {"destroyed", [&] { return LRESULT(ImageList_Destroy(list)); }, TRUE},
      {"not twice", [&] { return LRESULT(ImageList_Destroy(list)); }, FALSE},
  };
  ExpectAnswers(steps);
  // The strip handle is still the test's own, and it is deleted only after the list has been
  // destroyed.
  DeleteObject(strip);
}

}  // namespace
}  // namespace pocket::testing
