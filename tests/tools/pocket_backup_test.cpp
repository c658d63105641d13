// Saved states: `pocket backup` while programs write, `pocket restore` into
// a device at rest; the registry comes back as one side of a save, never a mix.
#include <ktmw32.h>
#include <signal.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "store/store.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

namespace fs = std::filesystem;

class PocketBackup : public testing::DeviceTest {
 protected:
  std::string Get(const std::string& key, const std::string& value) const {
    std::string out;
    Pocket("reg get '" + key + "' " + value, &out);
    return out;
  }
};

TEST_F(PocketBackup, RestoreBringsBackTheStoreAndTheFiles) {
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Kept' Value --sz before"), 0);
  const fs::path note = device() / "fs" / "My Documents" / "note.txt";
  std::ofstream(note) << "first";
  const std::string saved = (device().parent_path() / (device().filename().string() + ".state")).string();
  ASSERT_EQ(Pocket("backup '" + saved + "'"), 0);
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Kept' Value --sz after"), 0);
  fs::remove(note);
  ASSERT_EQ(Pocket("restore '" + saved + "'"), 0);
  EXPECT_EQ(Get("HKCU\\Software\\Kept", "Value"), "before\n");
  std::ifstream in(note);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "first");
  std::string out;
  EXPECT_EQ(Pocket("check", &out), 0);
  EXPECT_EQ(out, "ok\n");
  std::string err;
  EXPECT_EQ(Pocket("restore '" + (device() / "fs").string() + "'", nullptr, &err), 1);
  EXPECT_NE(err.find("restore from"), std::string::npos) << err;
  fs::remove(saved);
}

// Saves of forty values, each save one number, while backups are taken.
TEST_F(PocketBackup, BackupDuringSavesHoldsOneSideOfASave) {
  constexpr int kValues = 40, kBackups = 4;
  ASSERT_EQ(Pocket("init"), 0);
  testing::Signal started;
  pid_t saver = testing::StartChild([&started] {
    for (DWORD round = 1;; ++round) {
      HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
      HKEY key = nullptr;
      RegCreateKeyTransactedW(HKEY_CURRENT_USER, L"Software\\Saves", 0, nullptr, 0, 0, nullptr, &key, nullptr,
                              transaction, nullptr);
      for (int i = 0; i < kValues; ++i)
        RegSetValueExW(key, (L"V" + std::to_wstring(i)).c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&round), sizeof round);
      if (!CommitTransaction(transaction)) return false;
      RegCloseKey(key);
      CloseHandle(transaction);
      if (round == 1) started.Raise();
    }
  });
  ASSERT_TRUE(started.Wait());
  std::vector<std::string> states;
  for (int i = 0; i < kBackups; ++i) {
    states.push_back((device().parent_path() / (device().filename().string() + std::to_string(i))).string());
    ASSERT_EQ(Pocket("backup '" + states.back() + "'"), 0);
  }
  kill(saver, SIGKILL);
  testing::WaitChild(saver);
  for (const std::string& state : states) {
    ASSERT_EQ(Pocket("restore '" + state + "'"), 0);
    // Every value's data, from lines "V0"=dword:0000002a.
    std::string lines;
    ASSERT_EQ(Pocket("reg get 'HKCU\\Software\\Saves'", &lines), 0);
    std::set<std::string> seen;
    int count = 0;
    for (size_t at = lines.find('='); at != std::string::npos; at = lines.find('=', at + 1), ++count)
      seen.insert(lines.substr(at + 1, lines.find('\n', at) - at - 1));
    EXPECT_EQ(count, kValues) << state;
    EXPECT_EQ(seen.size(), 1u) << state << "\n" << lines;
    fs::remove(state);
  }
}

}  // namespace
}  // namespace pocket
