// A fresh device holds what the installation table lists: its folders, the
// programs built next to the platform, the shortcut files and the first-start
// values.
#include <windows.h>

#include <fstream>
#include <sstream>

#include "kernel/device.h"
#include "kernel/installation.h"
#include "kernel/text.h"
#include "process/programs.h"
#include "registry/hive.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {
namespace fs = std::filesystem;

using Installation = testing::DeviceTest;

TEST_F(Installation, FreshDeviceHasTheFoldersAndTheBuiltPrograms) {
  for (const wchar_t* folder : installation::Folders())
    EXPECT_TRUE(fs::is_directory(*device::MapPath(folder))) << text::ToUtf8(folder);
  int built = 0;
  for (const installation::Program& program : installation::Programs()) {
    fs::path host = process::BuiltDir() / program.hostName;
    std::optional<process::Installed> installed = process::Lookup(installation::DevicePath(program));
    if (!fs::exists(host)) continue;
    ++built;
    ASSERT_TRUE(installed) << program.hostName;
    EXPECT_EQ(installed->host, host.string());
  }
  EXPECT_GT(built, 0) << "no program built next to the platform";
}

TEST_F(Installation, ShortcutFilesHoldTheirCommandLineAfterItsLength) {
  const installation::Program program{L"\\Windows", L"Probe.exe", "pocket-probe"};
  struct Case {
    const wchar_t* arguments;
    const wchar_t* text;
  };
  const Case cases[] = {
      {nullptr, L"20#\"\\Windows\\Probe.exe\""},
      {L"3", L"22#\"\\Windows\\Probe.exe\" 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(installation::ShortcutText({L"\\Windows\\Probe.lnk", program, c.arguments}), c.text);
  for (const installation::Shortcut& shortcut : installation::Shortcuts()) {
    std::ifstream file(*device::MapPath(shortcut.devicePath), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), text::ToUtf8(installation::ShortcutText(shortcut))) << text::ToUtf8(shortcut.devicePath);
  }
}

TEST_F(Installation, FirstStartValuesAreInTheRegistryAndNameTheInstallFolder) {
  for (const installation::RegistryValue& entry : installation::FirstStartValues()) {
    std::optional<registry::Value> value = registry::GetValue(entry.key, entry.name);
    ASSERT_TRUE(value) << text::ToUtf8(entry.key) << " " << text::ToUtf8(entry.name);
    EXPECT_EQ(*value, entry.text ? registry::Value::String(entry.name, entry.text)
                                 : registry::Value::Dword(entry.name, entry.number));
  }
  const installation::InstallLocation& main = installation::MainApplication();
  std::optional<registry::Value> installDir = registry::GetValue(main.key, main.value);
  ASSERT_TRUE(installDir);
  EXPECT_EQ(installDir->text, main.folder);
}

}  // namespace
}  // namespace pocket
