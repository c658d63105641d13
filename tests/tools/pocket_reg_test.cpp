/*
 * Drives `pocket reg` through a table of command lines and then checks three whole-device
 * behaviours. Each table row gives the exit code, the exact standard output and a fragment
 * standard error must hold. The rows run in order against one device, so later gets and deletes
 * see what earlier sets wrote. The separate tests cover an unusable device (one error line, exit
 * 1), a bad import that leaves every value as it was, and an export that re-imports into a fresh
 * device and exports byte for byte the same.
 */
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/device_fixture.h"

namespace pocket {
namespace {

class PocketReg : public testing::DeviceTest {
 protected:
  // Writes the bytes unchanged in binary mode into the device folder and returns the path, ready
  // to be quoted into a command line.
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    std::string path = (device() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(PocketReg, CommandsAnswerWithDataAndExitCodes) {
  // The single quotes keep the key, which holds spaces, together as one argument.
  const std::string install = "'HKLM\\SOFTWARE\\Apps\\Velmor Almanor 4'";
  struct Case {
    std::string args;
    int exit;
    std::string out;          // exact standard output
    std::string errContains;  // "" when nothing may be said
  };
  // Value names match without regard to case ("installdir"). HKEY_CURRENT_USER spelled out, with a
  // lower-case path, reaches the same key as HKCU. DWORDs may be hexadecimal, but -1 and
  // 4294967296 (2^32) are refused, so only 0 to 0xFFFFFFFF is accepted. A key without a value name
  // lists its values in .reg syntax, with inner quotes escaped.
  const Case cases[] = {
      {"init", 0, "device " + device().string() + "\n", ""},
      {"reg get " + install + " InstallDir", 0, "\\Program Files\\Almanor\n", ""},
      {"reg get " + install + " installdir", 0, "\\Program Files\\Almanor\n", ""},
      {"reg get " + install + " Missing", 1, "", "no value \"Missing\""},
      {"reg get 'HKCU\\Nowhere' x", 1, "", "no key"},
      {"reg set 'HKCU\\Software\\Velmor\\Almanor4' DefaultTab --dword 3", 0, "", ""},
      {"reg set 'HKCU\\Software\\Velmor\\Almanor4' Hex --dword 0x10", 0, "", ""},
      {"reg set 'HKEY_CURRENT_USER\\software\\velmor\\almanor4' Name --sz 'Tab \"1\"'", 0, "", ""},
      {"reg get 'HKCU\\Software\\Velmor\\Almanor4' DefaultTab", 0, "3\n", ""},
      {"reg get 'HKCU\\Software\\Velmor\\Almanor4'", 0,
       "\"DefaultTab\"=dword:00000003\n\"Hex\"=dword:00000010\n\"Name\"=\"Tab \\\"1\\\"\"\n", ""},
      {"reg delete 'HKCU\\Software\\Velmor\\Almanor4' Hex", 0, "", ""},
      {"reg delete 'HKCU\\Software\\Velmor\\Almanor4' Hex", 1, "", "no value"},
      {"reg set 'HKCU\\X' v", 2, "", "exactly one"},
      {"reg set 'HKCU\\X' v --dword 1 --sz a", 2, "", "exactly one"},
      {"reg set 'HKCU\\X' v --dword -1", 2, "", "not a DWORD"},
      {"reg set 'HKCU\\X' v --dword 4294967296", 2, "", "not a DWORD"},
      {"reg get 'HKEY_USERS\\X' v", 2, "", "not a key"},
      {"reg get", 2, "", "key is required"},
      {"reg bogus", 2, "", "unknown command 'bogus'"},
      {"bogus", 2, "", "unknown command 'bogus'"},
      {"reg import '" + device().string() + "/none.reg'", 1, "", "cannot read"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    // The standard error is printed with a failure so an unexpected exit code shows its reason.
    EXPECT_EQ(Pocket(c.args, &out, &err), c.exit) << c.args << "\n" << err;
    EXPECT_EQ(out, c.out) << c.args;
    // An empty fragment means standard error must be entirely empty, not merely lack some text.
    if (c.errContains.empty())
      EXPECT_EQ(err, "") << c.args;
    else
      EXPECT_NE(err.find(c.errContains), std::string::npos) << c.args << ": " << err;
  }
}

TEST_F(PocketReg, UnusableDeviceIsOneLineAndExitOne) {
  std::string err;
  // Calls the binary directly, not through the fixture, so it can name a device under /proc, where
  // none can exist, and send standard error to a file.
  int code = std::system((testing::BinaryPath("pocket").string() +
                          " --device /proc/pocket-no-device reg export >/dev/null 2>" + (device() / "err").string())
                             .c_str());
  std::ifstream in(device() / "err");
  // With '\0' as the delimiter, getline reads the whole file into one string.
  std::getline(in, err, '\0');
  EXPECT_EQ(WEXITSTATUS(code), 1);
  EXPECT_TRUE(err.starts_with("pocket: ")) << err;
  // A single newline means the whole message is one line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(PocketReg, MalformedImportChangesNothing) {
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\T' A --dword 1"), 0);
  std::string before, after, err;
  ASSERT_EQ(Pocket("reg export", &before), 0);
  std::string file = WriteFile("bad.reg",
                               "Windows Registry Editor Version 5.00\r\n\r\n[HKCU\\Software\\T]\r\n\"A\"=dword:2\r\n"
                               "\"B\"=\"new\"\r\n\"C\"=hex:zz\r\n");
  EXPECT_EQ(Pocket("reg import '" + file + "'", nullptr, &err), 1);
  EXPECT_NE(err.find("bad.reg:6: bad hex byte"), std::string::npos) << err;
  ASSERT_EQ(Pocket("reg export", &after), 0);
  EXPECT_EQ(after, before);
}

TEST_F(PocketReg, ExportedFileImportsIntoAFreshDeviceIdentically) {
  // The non-ASCII mark checks that text survives the export and import round trip.
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Velmor\\Almanor4\\CAV' Font --sz 'Tahoma ✓'"), 0);
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Velmor\\Almanor4' DefaultTab --dword 2"), 0);
  std::string first = (device() / "first.reg").string();
  std::string second = (device() / "second.reg").string();
  ASSERT_EQ(Pocket("reg export -o '" + first + "'"), 0);
  std::string fresh = (device() / "fresh").string();
  // Runs pocket against the second device folder, which `init` makes first.
  auto run = [&](const std::string& args) {
    return std::system((testing::BinaryPath("pocket").string() + " --device '" + fresh + "' " + args).c_str());
  };
  ASSERT_EQ(run("init"), 0);
  ASSERT_EQ(run("reg import '" + first + "'"), 0);
  ASSERT_EQ(run("reg export -o '" + second + "'"), 0);
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string exported = read(first);
  EXPECT_EQ(read(second), exported);
  ASSERT_GE(exported.size(), 2u);
  // The export starts with the UTF-16 little-endian byte-order mark.
  EXPECT_EQ(exported.substr(0, 2), "\xFF\xFE");
}

}  // namespace
}  // namespace pocket
