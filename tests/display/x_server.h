// A private X server (Xvfb) for tests of the desktop window, driven the way a
// user and a window manager drive a real one: pointer and keys through XTest,
// closing through WM_DELETE_WINDOW.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace pocket::testing {

class XServer {
 public:
  using WindowId = unsigned long;

  // Starts Xvfb on a free display number; nullptr, with the reason in `why`,
  // where no X server can be started.
  static std::unique_ptr<XServer> Start(std::string& why);
  ~XServer();

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

  // From now on, counts the top-level windows the server maps.
  void WatchTopLevelMaps();
  // Top-level windows mapped since WatchTopLevelMaps, each one once.
  int TopLevelMaps();
  // The mapped top-level window with this title, waiting for it to appear
  // (up to a minute: an instrumented program starts slowly); 0 if none does.
  WindowId WaitForWindow(const std::string& title);
  // Presses and releases the first button at a point of the window.
  void Click(WindowId window, int x, int y);
  // Presses and releases a key, given as its X keysym name ("a", "Escape").
  void Type(const std::string& keysym);
  // Asks the window to close, as a window manager's close button does.
  void Close(WindowId window);
  // 0x00RRGGBB at a point of the window, as the server holds it.
  uint32_t Pixel(WindowId window, int x, int y);

 private:
  XServer(pid_t server, std::string name, void* display);
  pid_t server_;
  std::string name_;
  void* display_;  // the test's own connection
};

// A server for the running test. Where none can start the test is skipped,
// but under CI (CI set), where a display is installed, that is a failure.
std::unique_ptr<XServer> StartXServerForTest();

}  // namespace pocket::testing
