// `pocket` against damaged stores, odd input files and failed output: each
// probe answers with exit 1 and a line saying what failed, and nothing that
// should stay the same changes.
#include <ktmw32.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/store.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

namespace fs = std::filesystem;

class PocketFaults : public testing::DeviceTest {
 public:  // the damage table's entries work on the fixture
  fs::path Store() const { return device() / "store.db"; }
  // A device at rest: its store folded into one file.
  void SetUpDevice() {
    ASSERT_EQ(Pocket("init"), 0);
    ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Kept' Value --sz kept"), 0);
    store::Close();  // the last connection out folds the log into store.db
  }
  void Overwrite(int64_t offset, const std::string& bytes) const {
    std::fstream file(Store(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Bytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Each damage, then the commands a user would try: exit 1, a line naming
// the device and SQLite's reason (or the loss), and the store left as it is.
TEST_F(PocketFaults, DamagedStoreIsAnErrorNeverAnEmptyDevice) {
  struct Damage {
    const char* name;
    std::function<void(PocketFaults&)> apply;
    const char* says;
  };
  const Damage damages[] = {
      {"pages 2-7 zeroed", [](PocketFaults& t) { t.Overwrite(4096, std::string(6 * 4096, '\0')); },
       "malformed"},
      {"garbage in the middle pages",
       [](PocketFaults& t) { t.Overwrite(2 * 4096, std::string(4 * 4096, '\x5a')); }, "malformed"},
      {"not a database", [](PocketFaults& t) { t.Overwrite(0, std::string(100, '\x01')); }, "not a database"},
      {"cut to 0 bytes", [](PocketFaults& t) { fs::resize_file(t.Store(), 0); }, "the store is empty"},
      {"missing", [](PocketFaults& t) { fs::remove(t.Store()); }, "the store is missing"},
  };
  for (const Damage& damage : damages) {
    SetUpDevice();
    damage.apply(*this);
    std::string before = fs::exists(Store()) ? Bytes(Store()) : "(none)";
    for (const char* command : {"reg export", "db list", "reg set 'HKCU\\Software\\Kept' Other --dword 1", "check"}) {
      std::string out, err;
      EXPECT_EQ(Pocket(command, &out, &err), 1) << damage.name << ": " << command << "\n" << out;
      EXPECT_NE(err.find("device " + device().string()), std::string::npos) << damage.name << ": " << err;
      EXPECT_NE(err.find(damage.says), std::string::npos) << damage.name << ": " << command << ": " << err;
    }
    EXPECT_EQ(fs::exists(Store()) ? Bytes(Store()) : "(none)", before) << damage.name;
    // Only an explicit request makes a fresh device.
    ASSERT_EQ(Pocket("init --force"), 0) << damage.name;
    std::string out;
    EXPECT_EQ(Pocket("check", &out), 0) << damage.name;
    EXPECT_EQ(out, "ok\n");
    EXPECT_EQ(Pocket("reg get 'HKCU\\Software\\Kept' Value"), 1) << damage.name;
  }
}

// Input files: regular files (and pipes for imports) up to a bound; never a
// directory or a device read without end.
TEST_F(PocketFaults, OddInputFilesAreRefusedClearly) {
  SetUpDevice();
  const std::string dir = device().string();
  std::string before = Bytes(Store());
  struct Probe {
    std::string args;
    std::string says;
  };
  const Probe probes[] = {
      {"reg import '" + dir + "'", "is a directory"},
      {"reg import /dev/zero", "is a device"},
      {"db import Tasks '" + dir + "'", "is a directory"},
      {"db import Tasks /dev/zero", "is a device"},
      {"run --headless --script '" + dir + "' ALSettings", "is a directory"},
      {"run --headless --script /dev/zero ALSettings", "is a device"},
      {"run --headless '\\Windows\\toolhelp.dll'", "no program"},
      {"start toolhelp.dll", "not a program"},
      {"clock set '2026-01-01 01:-5:00'", "not a time"},
      {"clock set '2026-01-01 24:00:00'", "not a time"},
  };
  for (const Probe& probe : probes) {
    std::string err;
    int code = Pocket(probe.args, nullptr, &err);
    EXPECT_GE(code, 1) << probe.args;
    EXPECT_LE(code, 2) << probe.args;
    EXPECT_NE(err.find(probe.says), std::string::npos) << probe.args << ": " << err;
  }
  std::string out;
  EXPECT_EQ(Pocket("reg get 'HKCU\\Software\\Kept' Value", &out), 0);
  EXPECT_EQ(out, "kept\n");
}

// A command whose output cannot be written fails.
TEST_F(PocketFaults, OutputThatCannotBeWrittenIsAFailure) {
  SetUpDevice();
  for (const char* command : {"reg export", "db dump 'Tasks Database' --json", "journal"}) {
    std::string line = testing::BinaryPath("pocket").string() + " --device '" + device().string() + "' " + command +
                       " >/dev/full 2>'" + (device() / "err").string() + "'";
    int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;
    EXPECT_NE(Bytes(device() / "err").find("cannot write the output"), std::string::npos) << command;
  }
}

// `start` answers with the pid: when that cannot be written the start
// failed, and nothing is left running.
TEST_F(PocketFaults, AStartWhosePidCannotBeWrittenLeavesNothingRunning) {
  SetUpDevice();
  const std::string line = testing::BinaryPath("pocket").string() + " --device '" + device().string() +
                           "' start Tocsinor >/dev/full 2>'" + (device() / "err").string() + "'";
  int status = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(Bytes(device() / "err").find("stopped Tocsinor again"), std::string::npos) << Bytes(device() / "err");
  std::string out;
  EXPECT_EQ(Pocket("ps", &out), 0);
  EXPECT_EQ(out, "");
}

// A program that cannot listen for other programs' messages (the device's
// run/msg is no folder) fails at once with the reason, rather than waiting
// for messages nothing can send.
TEST_F(PocketFaults, ARunWhoseMessageChannelCannotStartFailsAtOnce) {
  SetUpDevice();
  fs::create_directories(device() / "run");
  std::ofstream(device() / "run" / "msg") << "not a folder";
  const fs::path script = device() / "steps.script";
  std::ofstream(script) << "tap-text \"Finish\"\n";
  std::string err;
  EXPECT_EQ(Pocket("run --headless --virtual-time --script '" + script.string() + "' ALSettings", nullptr, &err), 1);
  EXPECT_NE(err.find("cannot receive messages from other programs: " + (device() / "run" / "msg").string()),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
}

// With --shots, a script's shot lands inside that folder or nowhere.
TEST_F(PocketFaults, ShotsStayInsideTheShotsFolder) {
  SetUpDevice();
  const fs::path shots = device() / "shots" / "run", script = device() / "steps.script";
  for (const std::string& shot :
       {(device() / "abs.png").string(), std::string("../up.png"), std::string("a/../../up.png")}) {
    std::ofstream(script) << "shot " << shot << "\n";
    std::string err;
    EXPECT_EQ(Pocket("run --headless --virtual-time --shots '" + shots.string() + "' --script '" + script.string() +
                         "' ALSettings",
                     nullptr, &err),
              1)
        << shot;
    EXPECT_NE(err.find("shot " + shot + ": outside the --shots folder"), std::string::npos) << err;
  }
  EXPECT_FALSE(fs::exists(device() / "abs.png"));
  EXPECT_FALSE(fs::exists(device() / "shots" / "up.png"));
}

// A file or folder made immutable (as on a read-only medium) for as long as
// it lives; `set` is false where the file system cannot do that.
class Immutable {
 public:
  explicit Immutable(fs::path path) : path_(std::move(path)) { set = Chattr("+i"); }
  ~Immutable() {
    if (set) Chattr("-i");
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool set = false;

 private:
  bool Chattr(const char* flag) const {
    return std::system(("chattr " + std::string(flag) + " '" + path_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  fs::path path_;
};

// A device whose folder or store cannot be changed answers at once with exit
// 1 and the reason, never waits; a wizard saving onto it tells the failure
// and exits 1, and the journal entries the store refuses reach the error
// output instead.
TEST_F(PocketFaults, ADeviceThatCannotBeChangedSaysSoAtOnce) {
  struct Probe {
    const char* name;
    fs::path immutable;
    std::vector<std::string> says;
  };
  const Probe probes[] = {
      {"device folder", device(), {"device " + device().string() + ": opening the store: unable to open database file"}},
      {"store", device() / "store.db",
       {"not journalled", "messagebox", "The configuration registry key could not be written."}},
  };
  const fs::path script = device() / "steps.script";
  const fs::path err = fs::temp_directory_path() / ("pocket-faults-" + std::to_string(getpid()) + ".err");
  for (const Probe& probe : probes) {
    SetUpDevice();
    std::ofstream(script) << "tap-text \"Finish\"\ntap-text \"OK\"\n";
    const std::string before = Bytes(Store());
    int status = 0;
    {
      Immutable immutable(probe.immutable);
      if (!immutable.set) GTEST_SKIP() << "this file system cannot make files immutable";
      status = std::system((testing::BinaryPath("pocket").string() + " --device '" + device().string() +
                            "' run --headless --virtual-time --script '" + script.string() + "' ALSettings 2>'" +
                            err.string() + "'")
                               .c_str());
    }
    const std::string told = Bytes(err);
    fs::remove(err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << probe.name << ": " << told;
    for (const std::string& words : probe.says)
      EXPECT_NE(told.find(words), std::string::npos) << probe.name << ": " << told;
    EXPECT_EQ(Bytes(Store()), before) << probe.name;
  }
}

// A small file system of its own, mounted for as long as it lives;
// `mounted` is false where mounting is not allowed.
class SmallDisk {
 public:
  SmallDisk(fs::path at, const std::string& size) : at_(std::move(at)) {
    fs::create_directories(at_);
    const std::string mount = "mount -t tmpfs -o size=" + size + " tmpfs '" + at_.string() + "' 2>/dev/null";
    mounted = std::system(mount.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted && std::system(("umount '" + at_.string() + "'").c_str()) != 0)
      ADD_FAILURE() << "cannot unmount " << at_;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // Takes up what is left of it.
  void Fill() const {
    std::ofstream filler(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
    }
  }
  void Free() const { fs::remove(at_ / "filler"); }
  bool mounted = false;

 private:
  fs::path at_;
};

// With the device's disk full, each command says so in the platform's
// words, naming what it was doing; a registry save is told a write failed;
// nothing stored before is lost.
TEST_F(PocketFaults, AFullDiskIsSaidSoNamingWhatFailed) {
  const SmallDisk disk(device() / "disk", "8m");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here";
  const fs::path full = device() / "disk" / "device";
  auto pocket = [&](const std::string& args) {
    const fs::path err = device() / "err";
    int status = std::system((testing::BinaryPath("pocket").string() + " --device '" + full.string() + "' " + args +
                              " >/dev/null 2>'" + err.string() + "'")
                                 .c_str());
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, Bytes(err));
  };
  ASSERT_EQ(pocket("init").first, 0);
  ASSERT_EQ(pocket("reg set 'HKCU\\Software\\Kept' Value --sz kept").first, 0);
  std::ofstream(device() / "tasks.json") << R"([{"props": {"0x0037001F": "Buy milk"}}])";
  disk.Fill();
  const std::string diskFull = "the device's disk is full (ERROR_DISK_FULL: There is not enough space on the disk.)";
  struct Probe {
    std::string args;
    std::vector<std::string> says;
  };
  const Probe probes[] = {
      {"reg set 'HKCU\\Software\\Kept' Other --dword 1", {"device " + full.string() + ": ", diskFull}},
      {"db import Tasks '" + (device() / "tasks.json").string() + "'", {"device " + full.string() + ": ", diskFull}},
  };
  for (const Probe& probe : probes) {
    auto [code, told] = pocket(probe.args);
    EXPECT_EQ(code, 1) << probe.args << ": " << told;
    for (const std::string& words : probe.says)
      EXPECT_NE(told.find(words), std::string::npos) << probe.args << ": " << told;
    EXPECT_EQ(told.find("disk I/O error"), std::string::npos) << probe.args << ": " << told;
  }
  // A save as the wizard makes it (one registry transaction) is told it
  // could not write, which is what the wizard's message then says.
  setenv("POCKET_DEVICE", full.c_str(), 1);
  store::Close();
  HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyTransactedW(HKEY_CURRENT_USER, L"Software\\Kept", 0, nullptr, 0, 0, nullptr, &key, nullptr,
                                    transaction, nullptr),
            ERROR_CANTWRITE);
  CloseHandle(transaction);
  store::Close();
  setenv("POCKET_DEVICE", device().c_str(), 1);
  disk.Free();
  auto [code, told] = pocket("reg get 'HKCU\\Software\\Kept' Value");
  EXPECT_EQ(code, 0) << told;
}

// A folder that cannot be emptied (immutable) stops `init --force` and
// `restore` before they change anything: the device stays whole.
TEST_F(PocketFaults, ReplacingADeviceIsWholeOrNothing) {
  SetUpDevice();
  const fs::path state = device().parent_path() / (device().filename().string() + ".state");
  ASSERT_EQ(Pocket("backup '" + state.string() + "'"), 0);
  ASSERT_EQ(Pocket("reg set 'HKCU\\Software\\Kept' Value --sz changed"), 0);
  const fs::path pinned = device() / "fs" / "My Documents" / "pinned";
  fs::create_directories(pinned);
  std::ofstream(pinned / "inside.txt") << "inside";
  std::ofstream(device() / "fs" / "My Documents" / "beside.txt") << "beside";
  for (const std::string& command : {std::string("init --force"), "restore '" + state.string() + "'"}) {
    std::string err;
    int code = 0;
    {
      Immutable immutable(pinned);
      if (!immutable.set) GTEST_SKIP() << "this file system cannot make files immutable";
      code = Pocket(command, nullptr, &err);
    }
    EXPECT_EQ(code, 1) << command;
    EXPECT_NE(err.find(pinned.string() + " is immutable or append-only; nothing changed"), std::string::npos)
        << command << ": " << err;
    EXPECT_EQ(Bytes(pinned / "inside.txt"), "inside") << command;
    EXPECT_EQ(Bytes(device() / "fs" / "My Documents" / "beside.txt"), "beside") << command;
    std::string out;
    EXPECT_EQ(Pocket("reg get 'HKCU\\Software\\Kept' Value", &out), 0) << command;
    EXPECT_EQ(out, "changed\n") << command;
  }
  fs::remove(state);
}

// A name a .reg file cannot carry is refused at export, naming its key, so
// no backup is made that cannot be restored.
TEST_F(PocketFaults, LineBreakInAKeyNameIsRefusedAtExport) {
  SetUpDevice();
  ASSERT_EQ(Pocket(R"x(reg set "$(printf 'HKCU\\Software\\Two\nLines')" Value --dword 1)x"), 0);
  std::string out, err;
  EXPECT_EQ(Pocket("reg export", &out, &err), 1);
  EXPECT_NE(err.find("Two\\nLines"), std::string::npos) << err;
  EXPECT_NE(err.find("line break"), std::string::npos) << err;
  EXPECT_EQ(Pocket("reg export 'HKCU\\Software\\Kept'", &out), 0);
}

}  // namespace
}  // namespace pocket
