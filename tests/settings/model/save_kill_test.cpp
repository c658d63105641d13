// A save cut short by the death of its process leaves every preference as it
// was. A child process saves and is killed from a store observer at a chosen
// point; the parent compares the registry before and after.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "model_fixture.h"
#include "settings.h"
#include "store/store.h"

namespace pocket::testing {
namespace {

// Where the child dies: at the n-th journal entry of the save, or at the
// commit that lands the registry's writes.
struct KillPoint {
  const char* what;
  int journalEntry;  // 0: at the commit
};

int journalEntries = 0;
int killAtEntry = 0;

void OnRowChange(void*, int op, const char*, const char* table, sqlite3_int64) {
  if (op == SQLITE_INSERT && std::strcmp(table, "journal") == 0 && ++journalEntries == killAtEntry) raise(SIGKILL);
}

int OnCommit(void*) {
  // The registry's writes and their journal entries commit together, after
  // the registration's own entry.
  if (killAtEntry == 0 && journalEntries > 1) raise(SIGKILL);
  return 0;
}

void ChangeEverything() {
  Settings.SearchTimer = 500;
  Settings.ReminderDefaultTime = 30;
  Settings.TV_SummaryDlg = 0;
  Settings.ShowCatColorBackground = 1;
  Settings.AlarmNoteVolume = 100;
  Settings.m_DetailSize = 20;
  Settings.CV_dwNumber1Type = 8;
  Settings.CV_dwNumber5Type = 4;
  std::wcscpy(Settings.CV_AreaCode, L"206");
  std::wcscpy(Settings.CAV_Font, L"Courier");
  std::swap(TabNames[0], TabNames[1]);
  TabOrderChanged = TRUE;
  for (ColorEntry& row : ColorTable) row.Color ^= 0x00101010;
  for (MiscOption& row : MiscOptionTable) row.Value ^= 1;
}

// Values of every preference key, by key and name.
using Snapshot = std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>>;

Snapshot TakeSnapshot() {
  Snapshot snapshot;
  for (const wchar_t* path : {kMain, kCav, kTv, kCv, kAv, kColors}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    for (DWORD index = 0;; ++index) {
      WCHAR name[256];
      DWORD nameChars = ARRAYSIZE(name);
      DWORD type = 0;
      BYTE data[16384];
      DWORD bytes = sizeof(data);
      if (RegEnumValueW(key, index, name, &nameChars, nullptr, &type, data, &bytes) != ERROR_SUCCESS) break;
      snapshot[std::wstring(path) + L"\\" + name] = {type, std::vector<BYTE>(data, data + bytes)};
    }
    RegCloseKey(key);
  }
  return snapshot;
}

class SaveKillTest : public ModelTest {
 protected:
  // A registry where every preference is stored with a value of its own.
  void SetUp() override {
    ModelTest::SetUp();
    const std::wstring e = L"\u2026";
    Seed({{kMain, L"lTabs", 0, L"Calendar" + e + L"Tasks" + e + L"Contacts" + e + L"Notes" + e + L"Journal"}});
    LoadSettings();
    for (ColorEntry& row : ColorTable) row.Color = row.DefaultColor ^ 0x00010101;
    for (MiscOption& row : MiscOptionTable) row.Value = row.DefaultValue + 2;
    Settings.HourStartWork = 7;
    SaveSettings();
  }

  // Runs LoadSettings, ChangeEverything and SaveSettings in a child process
  // that dies at `point` (none: saves to the end); returns its wait status.
  int SaveInChild(const KillPoint* point) {
    store::Close();  // a store connection must not cross fork()
    pid_t pid = fork();
    if (pid == 0) {
      LoadSettings();
      if (point) {
        killAtEntry = point->journalEntry;
        sqlite3_update_hook(store::Open()->handle(), OnRowChange, nullptr);
        sqlite3_commit_hook(store::Open()->handle(), OnCommit, nullptr);
      }
      ChangeEverything();
      SaveSettings();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

TEST_F(SaveKillTest, KilledSaveLeavesEveryPreferenceAsBefore) {
  const KillPoint points[] = {
      {"at the monitor's registration, half-way through the save", 1},
      {"as the first write lands", 2},
      {"as the last write lands", 150},
      {"at the commit", 0},
  };
  const Snapshot before = TakeSnapshot();
  ASSERT_GT(before.size(), 150u);
  for (const KillPoint& point : points) {
    int status = SaveInChild(&point);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point.what << ": the child was not killed";
    EXPECT_EQ(TakeSnapshot(), before) << point.what;
  }
}

// The same save, not interrupted, changes the registry: the kills above did
// stop a real save.
TEST_F(SaveKillTest, UninterruptedSaveChangesThePreferences) {
  const Snapshot before = TakeSnapshot();
  int status = SaveInChild(nullptr);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Snapshot after = TakeSnapshot();
  EXPECT_NE(after, before);
  EXPECT_EQ(StoredNumber(kMain, L"SearchTimer"), 500u);
  EXPECT_EQ(StoredText(kColors, L"CAV_Font"), L"Courier");
}

}  // namespace
}  // namespace pocket::testing
