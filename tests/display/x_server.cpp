/*
 * Runs Xvfb as a child process for the tests and drives it over one Xlib connection. Start forks
 * Xvfb, reads its display number from a pipe, connects and requires XTest; the destructor
 * disconnects, then stops and reaps the server. WaitForWindow polls the root's children, and
 * TopLevelMaps counts the MapNotify events queued since WatchTopLevelMaps. Click, Type and Close
 * each end with XSync, so the server has handled them before the test goes on.
 */
#include "x_server.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace pocket::testing {
namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// Waits for a child that is meant to keep running; false if it ended.
bool StillRunning(pid_t child) { return waitpid(child, nullptr, WNOHANG) == 0; }

// With CI set to anything non-empty an unusable server fails the test, otherwise the test is
// skipped; GTEST_SKIP leaves only this helper, so the caller must still return on nullptr.
void Unavailable(const std::string& why) {
  if (const char* ci = std::getenv("CI"); ci && *ci) {
    ADD_FAILURE() << why << " (CI is set: the display tests must run)";
    return;
  }
  GTEST_SKIP() << why;
}

// Windows come and go while the test looks at them; an error about one that
// just went is no reason to end the test (Xlib's default handler exits).
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool HasTitle(Display* display, Window window, const std::string& title) {
  XTextProperty property{};
  // The title is compared over exactly nitems bytes, so it must match whole, not just as a prefix.
  if (!XGetWMName(display, window, &property) || !property.value) return false;
  bool same = std::string(reinterpret_cast<char*>(property.value), property.nitems) == title;
  XFree(property.value);
  return same;
}

}  // namespace

std::unique_ptr<XServer> XServer::Start(std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return nullptr;
  }
  pid_t server = fork();
  // In the child, only the pipe's write end is kept and the process becomes Xvfb; if exec fails,
  // _exit runs none of the parent's exit handlers.
  if (server == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  // Closing the parent's copy of the write end lets the read below stop at end of file when Xvfb
  // exits without writing a number, or when fork failed.
  close(fds[1]);
  // Xvfb writes the display number it found free once it accepts clients.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // An empty number means Xvfb or exec failed, and the running check catches a server that wrote
  // its number and then ended; the child is reaped before returning.
  if (server < 0 || number.empty() || !StillRunning(server)) {
    if (server > 0) waitpid(server, nullptr, 0);
    why = "Xvfb could not be started (is the xvfb package installed?)";
    return nullptr;
  }
  std::string name = ":" + number;
  XSetErrorHandler(IgnoreError);
  Display* display = XOpenDisplay(name.c_str());
  int event, error, major, minor;
  // Click and Type need XTest, so without it the server is stopped and reaped.
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    if (display) XCloseDisplay(display);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    why = "the X server " + name + " cannot be used for input";
    return nullptr;
  }
  return std::unique_ptr<XServer>(new XServer(server, name, display));
}

std::unique_ptr<XServer> StartXServerForTest() {
  std::string why;
  std::unique_ptr<XServer> server = XServer::Start(why);
  if (!server) Unavailable(why);
  return server;
}

XServer::XServer(pid_t server, std::string name, void* display)
    : server_(server), name_(std::move(name)), display_(display) {}

XServer::~XServer() {
  XCloseDisplay(Dpy(display_));
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

XServer::WindowId XServer::WaitForWindow(const std::string& title) {
  Display* display = Dpy(display_);
  // 1200 attempts 50 ms apart make up the minute. Only viewable direct children of the root with
  // exactly this title count, and the first one XQueryTree lists is returned.
  for (int attempt = 0; attempt < 1200; ++attempt) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          HasTitle(display, children[i], title))
        found = children[i];
    }
    if (children) XFree(children);
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

void XServer::WatchTopLevelMaps() {
  Display* display = Dpy(display_);
  // Selecting substructure events on the root queues a MapNotify on this connection for each
  // top-level window mapped from now on.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
}

int XServer::TopLevelMaps() {
  Display* display = Dpy(display_);
  // XSync runs first so every event the server has sent is queued; each MapNotify is then removed,
  // so a later call counts only newer maps.
  XSync(display, False);
  int maps = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(display, DefaultRootWindow(display), MapNotify, &event)) ++maps;
  return maps;
}

void XServer::Click(WindowId window, int x, int y) {
  Display* display = Dpy(display_);
  int rootX, rootY;
  Window child;
  // The fake motion takes root coordinates on the current screen (-1), so the window point is
  // translated first.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void XServer::Type(const std::string& keysym) {
  Display* display = Dpy(display_);
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
}

void XServer::Close(WindowId window) {
  Display* display = Dpy(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // The event is sent straight to the window with an empty event mask, so it goes to the client
  // that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

uint32_t XServer::Pixel(WindowId window, int x, int y) {
  Display* display = Dpy(display_);
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  // 0xFFFFFFFF cannot be a 0x00RRGGBB value, so it marks a failed read.
  if (!image) return 0xFFFFFFFF;
  // The top byte is masked off so that only the 24 bits of colour remain.
  uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0x00FFFFFF;
  XDestroyImage(image);
  return pixel;
}

}  // namespace pocket::testing
