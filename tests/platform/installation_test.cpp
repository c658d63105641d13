// A fresh device holds what the installation table lists: its folders, the
// programs built next to the platform, the Start Menu's shortcuts and the
// first-start values.
#include <windows.h>

#include "kernel/device.h"
#include "kernel/installation.h"
#include "kernel/text.h"
#include "process/programs.h"
#include "registry/hive.h"
#include "shell/shortcut.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {
namespace fs = std::filesystem;

using Installation = testing::DeviceTest;

// Each folder the table lists must map to an existing host directory.
TEST_F(Installation, FreshDeviceHasTheFoldersAndTheBuiltPrograms) {
  for (const wchar_t* folder : installation::Folders())
    EXPECT_TRUE(fs::is_directory(*device::MapPath(folder))) << text::ToUtf8(folder);
  int built = 0;
  // Programs whose binary is not in process::BuiltDir are skipped. For the rest, the device path
  // must resolve to that very host file.
  for (const installation::Program& program : installation::Programs()) {
    fs::path host = process::BuiltDir() / program.hostName;
    std::optional<process::Installed> installed = process::Lookup(installation::DevicePath(program));
    if (!fs::exists(host)) continue;
    ++built;
    ASSERT_TRUE(installed) << program.hostName;
    EXPECT_EQ(installed->host, host.string());
  }
  // Guards against every program being skipped, which would let the loop pass without checking
  // anything.
  EXPECT_GT(built, 0) << "no program built next to the platform";
}

TEST_F(Installation, TheStartMenuHoldsTheShortcutsOfTheTable) {
  // Each shortcut read back from its Start Menu path must match the table's program, arguments,
  // icon file and icon index.
  for (const installation::Shortcut& shortcut : installation::Shortcuts()) {
    std::optional<shell::Shortcut> read = shell::ReadShortcut(installation::ShortcutPath(shortcut));
    ASSERT_TRUE(read) << text::ToUtf8(shortcut.name);
    EXPECT_EQ(read->program, shortcut.program);
    EXPECT_EQ(read->arguments, shortcut.arguments);
    EXPECT_EQ(read->iconFile, shortcut.iconFile);
    EXPECT_EQ(read->iconIndex, shortcut.iconIndex);
  }
}

TEST_F(Installation, FirstStartValuesAreInTheRegistryAndNameTheInstallFolder) {
  for (const installation::RegistryValue& entry : installation::FirstStartValues()) {
    std::optional<registry::Value> value = registry::GetValue(entry.key, entry.name);
    ASSERT_TRUE(value) << text::ToUtf8(entry.key) << " " << text::ToUtf8(entry.name);
    // An entry with text is expected as a string value, and one without text as a DWORD holding
    // its number.
    EXPECT_EQ(*value, entry.text ? registry::Value::String(entry.name, entry.text)
                                 : registry::Value::Dword(entry.name, entry.number));
  }
  // The main application's install location value must name its install folder.
  const installation::InstallLocation& main = installation::MainApplication();
  std::optional<registry::Value> installDir = registry::GetValue(main.key, main.value);
  ASSERT_TRUE(installDir);
  EXPECT_EQ(installDir->text, main.folder);
}

}  // namespace
}  // namespace pocket
