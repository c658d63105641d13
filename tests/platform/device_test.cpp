/*
 * Checks device::MapPath and the file calls built on it. A device path, rooted or not, maps to a
 * host path under device::FsRoot with "." steps dropped. The path is refused when it climbs above
 * the root, is a host or drive path, or runs through a link that leaves the device. CreateFileW,
 * DeleteFileW and CreateDirectoryW refuse such links with ERROR_ACCESS_DENIED. device::Root fails
 * on an unusable device location, and device::LastError names that location.
 */
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "kernel/device.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

class DevicePaths : public testing::DeviceTest {};

TEST_F(DevicePaths, MapsInsideTheRootAndRefusesTheRest) {
  ASSERT_TRUE(device::Root());
  // A link inside the root that points at a host folder, so \escape\passwd is inside the device by
  // its text but must be refused.
  std::filesystem::create_symlink("/etc", device::FsRoot() / "escape");
  struct Case {
    const wchar_t* path;
    const char* host;  // relative to the root; nullptr: refused
  };
  // \Program Files\..\..\bin\sh climbs one level above the root, so it is refused even though its
  // first step goes down.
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

// A link leaving the device is refused by every call that opens, creates
// or deletes, whether or not what it names exists yet; one that stays
// inside works.
TEST_F(DevicePaths, FileCallsNeverFollowALinkOutOfTheDevice) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(device::Root());
  // A host folder outside device::FsRoot that the links below point into; at first it holds only
  // kept.txt.
  const fs::path outside = device() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "kept.txt") << "kept";
  const fs::path docs = device::FsRoot() / "My Documents";
  fs::create_directories(docs / "inside");
  // Links from My Documents: dangling ones to a file and a folder not yet made, one to the outside
  // folder, a relative one to kept.txt, a two-link chain ending outside, and an inward one to a
  // folder in the device.
  fs::create_symlink(outside / "new.txt", docs / "dangling");
  fs::create_symlink(outside / "new-folder", docs / "dangling-folder");
  fs::create_symlink(outside, docs / "folder");
  fs::create_symlink("../../outside/kept.txt", docs / "relative");
  fs::create_symlink("hop", docs / "chain");
  fs::create_symlink(outside / "chained.txt", docs / "hop");
  fs::create_symlink(docs / "inside", docs / "inward");
  struct Case {
    const char* call;
    std::function<BOOL()> run;
  };
  // Builds a call that opens path for writing with the given creation mode and answers TRUE only
  // when a handle came back.
  auto create = [](const wchar_t* path, DWORD creation) {
    return [=] {
      HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, creation, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return FALSE;
      CloseHandle(file);
      return TRUE;
    };
  };
  const Case refused[] = {
      {"create through a dangling link", create(L"\\My Documents\\dangling", CREATE_ALWAYS)},
      {"open-always through a dangling link", create(L"\\My Documents\\dangling", OPEN_ALWAYS)},
      {"create below a dangling folder link", create(L"\\My Documents\\dangling-folder\\x", CREATE_NEW)},
      {"create in a linked folder", create(L"\\My Documents\\folder\\new.txt", CREATE_NEW)},
      {"open through a relative link", create(L"\\My Documents\\relative", OPEN_EXISTING)},
      {"create through a chain of links", create(L"\\My Documents\\chain", CREATE_ALWAYS)},
      {"delete in a linked folder", [] { return DeleteFileW(L"\\My Documents\\folder\\kept.txt"); }},
      {"folder through a dangling link", [] { return CreateDirectoryW(L"\\My Documents\\dangling", nullptr); }},
  };
  for (const Case& c : refused) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.run()) << c.call;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.call;
  }
  // Only kept.txt remains outside, so no refused call created new.txt, new-folder or chained.txt,
  // and none deleted kept.txt.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(outside), fs::directory_iterator()),
            std::vector<fs::path>{outside / "kept.txt"});
  // A link whose target stays in the device is followed, so the file lands in My Documents\inside.
  EXPECT_TRUE(create(L"\\My Documents\\inward\\note.txt", CREATE_NEW)());
  EXPECT_TRUE(fs::exists(docs / "inside" / "note.txt"));
}

TEST_F(DevicePaths, UnusableDeviceIsReported) {
  // A location under /proc, which cannot be made into a device.
  setenv("POCKET_DEVICE", "/proc/pocket-cannot-be-here", 1);
  EXPECT_FALSE(device::Root());
  EXPECT_NE(device::LastError().find("/proc/pocket-cannot-be-here"), std::string::npos);
}

}  // namespace
}  // namespace pocket
