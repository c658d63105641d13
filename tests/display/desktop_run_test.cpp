// A program run with a display: its screen appears in a desktop window on a
// private X server, a tap through the window reaches its control, and
// closing the window ends it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include <Almanor.h>

#include "support/device_fixture.h"
#include "x_server.h"

namespace pocket {
namespace {

constexpr uint32_t kRed = 0xD02020, kGreen = 0x20C040;

class DesktopRunTest : public testing::DeviceTest {};

// The colour the window shows at a point once it is `colour` (waiting up to
// a minute: frames follow the program's painting).
uint32_t PixelBecoming(testing::XServer& server, testing::XServer::WindowId window, int x, int y,
                       uint32_t colour) {
  uint32_t pixel = 0;
  for (int round = 0; round < 3000 && (pixel = server.Pixel(window, x, y)) != colour; ++round) usleep(20000);
  return pixel;
}

DWORD TapValue(LPCWSTR name) {
  HKEY key;
  DWORD value = 0, size = sizeof value;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TapProgram", 0, 0, &key) != ERROR_SUCCESS) return ~0u;
  RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return value;
}

// Kills pocket and the program it started if the test ends before they did.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t child) : child_(child) {}
  ~ChildGuard() {
    if (child_ <= 0) return;
    kill(-child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  // Waits up to a minute for the child to end: its wait status, -1 when it
  // still runs (it is killed with the guard).
  int Wait() {
    int status = -1;
    for (int round = 0; round < 1200; ++round) {
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = 0;
        return status;
      }
      usleep(50000);
    }
    return -1;
  }

 private:
  pid_t child_;
};

// Starts tap_program through `pocket run`, as a user starts a program on a
// desktop; its pid, 0 when it could not be.
pid_t RunOnDesktop(const testing::XServer& server) {
  pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);  // a group of its own, which the guard ends as one
    setenv("DISPLAY", server.name().c_str(), 1);
    unsetenv("POCKET_HEADLESS");
    std::string pocket = testing::BinaryPath("pocket").string();
    std::string program = testing::BinaryPath("tap_program").string();
    execl(pocket.c_str(), pocket.c_str(), "run", "--scale", "3", program.c_str(), nullptr);
    _exit(127);
  }
  return program > 0 ? program : 0;
}

TEST_F(DesktopRunTest, TapThroughTheWindowAndCloseIt) {
  auto server = testing::StartXServerForTest();
  if (!server) return;
  ChildGuard guard(RunOnDesktop(*server));
  auto window = server->WaitForWindow("tap_program - " + device().filename().string());
  ASSERT_NE(window, 0u);

  // The control: client (20, 40) of the default window at (0, 26), 100 x 60.
  constexpr int kScale = 3;
  EXPECT_EQ(PixelBecoming(*server, window, kScale * 70, kScale * 96, kRed), kRed);
  server->Click(window, kScale * 70 + 1, kScale * 96 + 1);
  EXPECT_EQ(PixelBecoming(*server, window, kScale * 70, kScale * 96, kGreen), kGreen);

  server->Close(window);
  int status = guard.Wait();
  EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(TapValue(L"x"), 50u);
  EXPECT_EQ(TapValue(L"y"), 30u);
}

// Each program has its own desktop window: closing it closes that program's
// window, also when another program's window is the device's foreground.
TEST_F(DesktopRunTest, ClosingTheWindowClosesItsOwnProgramOnly) {
  auto server = testing::StartXServerForTest();
  if (!server) return;
  ASSERT_EQ(Pocket("init"), 0);
  ChildGuard guard(RunOnDesktop(*server));
  auto window = server->WaitForWindow("tap_program - " + device().filename().string());
  ASSERT_NE(window, 0u);
  std::string pid;
  ASSERT_EQ(Pocket("start Almanor", &pid), 0);
  // Started last, the main application's window is the device's foreground.
  HWND mainApplication = nullptr;
  for (int i = 0; i < 3000 && (!(mainApplication = FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE)) ||
                              GetForegroundWindow() != mainApplication);
       ++i)
    usleep(20000);
  ASSERT_NE(mainApplication, nullptr);
  ASSERT_EQ(GetForegroundWindow(), mainApplication) << "the main application holds the foreground";

  server->Close(window);
  int status = guard.Wait();
  EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(FindWindowW(ALMANOR_CLASS, ALMANOR_TITLE), mainApplication);
  EXPECT_EQ(GetForegroundWindow(), mainApplication);
  EXPECT_EQ(Pocket("stop " + pid.substr(0, pid.find_first_of("\r\n"))), 0);
}

}  // namespace
}  // namespace pocket
