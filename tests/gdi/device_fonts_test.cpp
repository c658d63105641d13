// The device's own font families: the handheld's, drawn by host faces, and
// the TrueType files a user copies into \Windows\Fonts; not the host's others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gdi/screen_dc.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context) {
  reinterpret_cast<std::vector<std::wstring>*>(context)->push_back(reinterpret_cast<const ENUMLOGFONTW*>(font)->elfFullName);
  return 1;
}

std::vector<std::wstring> Families(HDC dc) {
  std::vector<std::wstring> names;
  EnumFontFamiliesW(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&names));
  return names;
}

std::wstring FaceDrawing(HDC dc, const wchar_t* face) {
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  WCHAR drawn[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, drawn);
  SelectObject(dc, old);
  DeleteObject(font);
  return drawn;
}

using DeviceFonts = DeviceTest;

TEST_F(DeviceFonts, ANewDeviceHasTheHandheldsFamilies) {
  ASSERT_EQ(Pocket("init"), 0);
  ScreenDC dc;
  EXPECT_EQ(Families(dc), (std::vector<std::wstring>{L"Courier New", L"Tahoma"}));
  EXPECT_EQ(FaceDrawing(dc, L"Tahoma"), L"DejaVu Sans Condensed");
  EXPECT_EQ(FaceDrawing(dc, L"courier new"), L"DejaVu Sans Mono");
}

TEST_F(DeviceFonts, TrueTypeFilesInWindowsFontsAreFamiliesOfTheDevice) {
  ASSERT_EQ(Pocket("init"), 0);
  const std::filesystem::path file = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "needs " << file;
  std::filesystem::copy_file(file, device() / "fs" / "Windows" / "Fonts" / "Serif.ttf");
  ScreenDC dc;
  EXPECT_EQ(Families(dc), (std::vector<std::wstring>{L"Courier New", L"DejaVu Serif", L"Tahoma"}));
  EXPECT_EQ(FaceDrawing(dc, L"DejaVu Serif"), L"DejaVu Serif");
}

// Only regular files of the device are read: a link in \Windows\Fonts,
// to a host file or a host folder, adds nothing.
TEST_F(DeviceFonts, LinksInWindowsFontsAreNotRead) {
  ASSERT_EQ(Pocket("init"), 0);
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!std::filesystem::exists(dejavu / "DejaVuSerif.ttf")) GTEST_SKIP() << "needs " << dejavu;
  const std::filesystem::path fonts = device() / "fs" / "Windows" / "Fonts";
  std::filesystem::create_symlink(dejavu / "DejaVuSerif.ttf", fonts / "Serif.ttf");
  std::filesystem::create_symlink(dejavu, fonts / "host");
  ScreenDC dc;
  EXPECT_EQ(Families(dc), (std::vector<std::wstring>{L"Courier New", L"Tahoma"}));
}

}  // namespace
}  // namespace pocket::testing
