// The device screen of a program on a desktop: with a display, and unless the
// run is headless, the first time the program waits for input it opens a
// window (sdl_window) and from then on, at every wait and at least once a
// frame, hands the desktop's input to the window system and shows the screen
// and the light. Programs that never wait for input (pocket) open nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/runner.h"
#include "display/sdl_window.h"
#include "kernel/clock.h"
#include "kernel/device.h"
#include "kernel/journal.h"
#include "led/light.h"
#include "user/input.h"
#include "user/message_loop.h"

namespace pocket::display {
namespace {

constexpr int kFrameMs = 16;
constexpr int kDefaultScale = 2, kMaxScale = 8;

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool DesktopWanted() {
  const char* headless = std::getenv("POCKET_HEADLESS");
  if (headless && *headless && std::string_view(headless) != "0") return false;
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

int Scale() {
  const char* value = std::getenv("POCKET_SCALE");
  int scale = value ? std::atoi(value) : 0;
  return scale >= 1 && scale <= kMaxScale ? scale : kDefaultScale;
}

std::string Title() {
  std::string title = journal::ProgramName();
  if (auto root = device::Root()) title += " - " + root->filename().string();
  return title;
}

void Deliver(const DeviceInput& input) {
  using Kind = DeviceInput::Kind;
  switch (input.kind) {
    case Kind::kStylusDown:
      return user::StylusDown(input.point);
    case Kind::kStylusMove:
      return user::StylusMove(input.point);
    case Kind::kStylusUp:
      return user::StylusUp(input.point);
    case Kind::kKeyDown:
      return user::KeyDown(input.code);
    case Kind::kKeyUp:
      return user::KeyUp(input.code);
    case Kind::kChar:
      return user::Char(static_cast<wchar_t>(input.code));
    case Kind::kClose:
      return user::Close();
  }
}

bool LightLit() {
  auto light = led::ReadLight(0);
  return light && led::IsLitAt(*light, clock::NowMs());
}

// No window to be had (called as the program waits for input): the run goes
// on headless, and says so rather than wait unseen.
void GoHeadless(const std::string& why) {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "pocket: cannot open the display %s (%s): %s runs without a window\n",
               display && *display ? display : std::getenv("WAYLAND_DISPLAY"), why.c_str(),
               journal::ProgramName().c_str());
  user::SetFrameHook(0, nullptr);
  automation::NoticeWaitingUnseen();
}

void Frame() {
  // Closed at exit by its destructor, after the program's windows are gone.
  static std::string why;
  static std::unique_ptr<SdlWindow> window = SdlWindow::Open(Title(), Scale(), why);
  if (!window) return GoHeadless(why);
  for (const DeviceInput& input : window->TakeInput()) Deliver(input);
  window->Present(gdi::Screen(), LightLit());
}

[[maybe_unused]] const bool g_installed = [] {
  if (DesktopWanted()) user::SetFrameHook(kFrameMs, Frame);
  return true;
}();

}  // namespace
}  // namespace pocket::display
