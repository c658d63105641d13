#include <filesystem>

#include "kernel/device.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

class DevicePaths : public testing::DeviceTest {};

TEST_F(DevicePaths, MapsInsideTheRootAndRefusesTheRest) {
  ASSERT_TRUE(device::Root());
  std::filesystem::create_symlink("/etc", device::FsRoot() / "escape");
  struct Case {
    const wchar_t* path;
    const char* host;  // relative to the root; nullptr: refused
  };
  const Case cases[] = {
      {L"\\Windows\\Alarm1.wav", "Windows/Alarm1.wav"},
      {L"Windows\\ALSettings.exe", "Windows/ALSettings.exe"},
      {L"\\Program Files\\Almanor\\.\\Almanor.exe", "Program Files/Almanor/Almanor.exe"},
      {L"\\Program Files\\..\\..\\bin\\sh", nullptr},
      {L"..\\..\\..\\bin", nullptr},
      {L"/usr/bin/env", nullptr},
      {L"C:\\Windows", nullptr},
      {L"\\escape\\passwd", nullptr},
  };
  for (const Case& c : cases) {
    auto host = device::MapPath(c.path);
    if (!c.host) {
      EXPECT_FALSE(host) << "not refused";
    } else {
      ASSERT_TRUE(host);
      EXPECT_EQ(*host, device::FsRoot() / c.host);
    }
  }
}

TEST_F(DevicePaths, UnusableDeviceIsReported) {
  setenv("POCKET_DEVICE", "/proc/pocket-cannot-be-here", 1);
  EXPECT_FALSE(device::Root());
  EXPECT_NE(device::LastError().find("/proc/pocket-cannot-be-here"), std::string::npos);
}

}  // namespace
}  // namespace pocket
