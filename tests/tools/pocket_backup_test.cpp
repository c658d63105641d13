// Saved states: `pocket backup` while programs write, `pocket restore` into
// a device at rest; the registry comes back as one side of a save, never a
// mix; a saved state is data, and a restore is whole or changes nothing.
#include <ktmw32.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "process/programs.h"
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
  fs::path StateFile(const std::string& name) const {
    return device().parent_path() / (device().filename().string() + name);
  }
  // A backup of the device, then `sql` run on it as someone crafting one would.
  fs::path CraftedState(const std::string& sql) const {
    const fs::path state = StateFile(".crafted");
    EXPECT_EQ(Pocket("backup '" + state.string() + "'"), 0);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(state.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return state;
  }
  static std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// A backup is data: which programs the device has, and which host files
// run for them, come from the build doing the restore.
TEST_F(PocketBackup, RestoreNeverTakesProgramsFromTheSavedState) {
  ASSERT_EQ(Pocket("init"), 0);
  const fs::path state = CraftedState(
      "UPDATE programs SET host = '/bin/sh' WHERE path = '\\Windows\\ALTabLauncher.exe';"
      "INSERT INTO programs (path, host) VALUES ('\\Windows\\Evil.exe', '/usr/bin/python3');"
      "INSERT INTO saved_files (path, data) VALUES ('Windows/Evil.exe', 'installed program: /usr/bin/python3');");
  ASSERT_EQ(Pocket("restore '" + state.string() + "'"), 0);
  store::Close();
  std::optional<process::Installed> launcher = process::Lookup(L"\\Windows\\ALTabLauncher.exe");
  ASSERT_TRUE(launcher);
  EXPECT_EQ(fs::path(launcher->host), fs::canonical(testing::BinaryPath("ALTabLauncher")));
  EXPECT_FALSE(process::Lookup(L"\\Windows\\Evil.exe"));
  std::string err;
  EXPECT_EQ(Pocket("start Evil", nullptr, &err), 1) << err;
  fs::remove(state);
}

// A saved state that cannot be restored whole changes nothing: not the
// registry, not the files, nothing outside the device.
TEST_F(PocketBackup, ARestoreThatFailsChangesNothing) {
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Kept' Value --sz before"), 0);
  const fs::path note = device() / "fs" / "My Documents" / "note.txt";
  std::ofstream(note) << "first";
  struct Case {
    const char* name;
    std::string sql;
    std::string says;
  };
  const Case cases[] = {
      {"a file below a file", "INSERT INTO saved_files VALUES ('My Documents/note.txt/below', 'x')",
       "cannot make the folder of My Documents/note.txt/below"},
      {"a name next to the root", "INSERT INTO saved_files VALUES ('../fs-outside/evil', 'x')",
       "the saved file name \"../fs-outside/evil\" leaves the device"},
      {"an absolute name", "INSERT INTO saved_files VALUES ('/tmp/evil', 'x')", "leaves the device"},
      {"a name with an empty part", "INSERT INTO saved_files VALUES ('Windows//x', 'x')", "leaves the device"},
  };
  for (const Case& c : cases) {
    const fs::path state = CraftedState(
        "UPDATE registry_values SET data = 'restored' WHERE name = 'Value';"
        "UPDATE saved_files SET data = 'restored' WHERE path = 'My Documents/note.txt';" +
        c.sql);
    std::string err;
    EXPECT_EQ(Pocket("restore '" + state.string() + "'", nullptr, &err), 1) << c.name;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find("nothing changed"), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(Get("HKCU\\Software\\Kept", "Value"), "before\n") << c.name;
    EXPECT_EQ(Text(note), "first") << c.name;
    EXPECT_FALSE(fs::exists(device() / "fs-outside")) << c.name;
    EXPECT_FALSE(fs::exists(device() / "fs.staged")) << c.name;
    fs::remove(state);
  }
}

// The target is written only when the whole backup is: a failure keeps the
// last good backup, leaves no partial file; what is not a regular file is
// never replaced.
TEST_F(PocketBackup, BackupKeepsWhatIsAtItsTarget) {
  ASSERT_EQ(Pocket("init"), 0);
  std::ofstream(device() / "fs" / "My Documents" / "large.bin") << std::string(1 << 20, 'x');
  const fs::path good = StateFile(".good");
  ASSERT_EQ(Pocket("backup '" + good.string() + "'"), 0);
  const std::string before = Text(good);
  // Files may grow to 512 KB only (EFBIG rather than a signal): enough for
  // the store's own files, not for a backup holding a 1 MB file.
  const std::string limited = "sh -c \"trap '' XFSZ; ulimit -f 1024; " + testing::BinaryPath("pocket").string() +
                              " --device '" + device().string() + "' backup '" + good.string() + "'\" 2>'" +
                              (device() / "err").string() + "'";
  int status = std::system(limited.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(Text(device() / "err").find("backup to " + good.string() + " failed"), std::string::npos)
      << Text(device() / "err");
  EXPECT_EQ(Text(good), before);
  for (const fs::path& left : {fs::path(good.string() + ".partial"), fs::path(good.string() + ".partial-journal"),
                               fs::path(good.string() + "-journal")})
    EXPECT_FALSE(fs::exists(left)) << left;
  fs::remove(good);

  const fs::path victim = StateFile(".victim"), link = StateFile(".link"), pipe = StateFile(".pipe");
  std::ofstream(victim) << "someone's file";
  fs::create_symlink(victim, link);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& target : {link, pipe, device()}) {
    std::string err;
    EXPECT_EQ(Pocket("backup '" + target.string() + "'", nullptr, &err), 1) << target;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Text(victim), "someone's file");
  EXPECT_TRUE(fs::is_fifo(pipe));
  for (const fs::path& made : {victim, link, pipe}) fs::remove(made);
}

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
