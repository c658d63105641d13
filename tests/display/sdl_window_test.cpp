/*
 * Starts a private X server, opens the SDL window on it at scale 2 and checks three things: the
 * window is mapped once, a presented screen shows doubled inside a bezel with the light on or off,
 * and a click, a character, Escape and a close request come back from TakeInput as device inputs
 * in that order.
 */
#include "display/sdl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "x_server.h"

namespace pocket::display {
namespace {

using Kind = DeviceInput::Kind;

// Pumps the window until `count` inputs arrived (or half a minute passed).
std::vector<DeviceInput> InputsOf(SdlWindow& window, size_t count) {
  std::vector<DeviceInput> inputs;
  // 3000 rounds of 10 ms make the half minute, and the loop ends as soon as at least count inputs
  // are held.
  for (int round = 0; round < 3000 && inputs.size() < count; ++round) {
    for (const DeviceInput& input : window.TakeInput()) inputs.push_back(input);
    SDL_Delay(10);
  }
  return inputs;
}

void Fill(gdi::Framebuffer& screen, int left, int top, int right, int bottom, uint32_t colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) screen.pixels()[y * screen.width() + x] = colour;
  screen.Touch();
}

TEST(SdlWindowTest, ShowsTheScreenAndLightAndTakesStylusKeysAndClose) {
  auto server = testing::StartXServerForTest();
  if (!server) return;
  // DISPLAY is set before Open so that SDL connects to the private server.
  setenv("DISPLAY", server->name().c_str(), 1);
  constexpr int kScale = 2;
  // Watching starts before Open so that the window's map is among those counted.
  server->WatchTopLevelMaps();
  std::string why;
  auto window = SdlWindow::Open("device screen test", kScale, why);
  ASSERT_TRUE(window) << why;
  auto id = server->WaitForWindow("device screen test");
  ASSERT_NE(id, 0u);
  // One window, shown once: one found while it appears is the one that stays.
  EXPECT_EQ(server->TopLevelMaps(), 1);

  gdi::Framebuffer& screen = gdi::Screen();
  // At scale 2 the block's device pixels 100..109 by 200..209 cover window pixels 200..219 by
  // 400..419, which the probes below test at both corners and just past them.
  Fill(screen, 100, 200, 110, 210, 0x00C02010);
  window->Present(screen, true);
  // Inputs that arrived while the window appeared are taken and dropped, so the list compared at
  // the end begins with the click.
  window->TakeInput();
  struct Probe {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Probe lit[] = {
      {"screen", 10, 10, 0x00FFFFFF},          {"block, scaled", 201, 401, 0x00C02010},
      {"block's far corner", 219, 419, 0x00C02010}, {"past the block", 220, 420, 0x00FFFFFF},
      {"light", 496, 24, 0x003CF04A},          {"bezel", 496, 300, 0x00303030},
  };
  for (const Probe& probe : lit) EXPECT_EQ(server->Pixel(id, probe.x, probe.y), probe.colour) << probe.what;
  window->Present(screen, false);
  EXPECT_EQ(server->Pixel(id, 496, 24), 0x0018401Cu) << "light off";

  // Halved, window point 211,101 is device point 105,50, as the expected inputs say.
  server->Click(id, 211, 101);
  server->Type("a");
  server->Type("Escape");
  server->Close(id);
  const std::vector<DeviceInput> expected = {
      {Kind::kStylusDown, {105, 50}}, {Kind::kStylusUp, {105, 50}}, {Kind::kChar, {}, L'a'},
      {Kind::kKeyDown, {}, VK_ESCAPE}, {Kind::kKeyUp, {}, VK_ESCAPE}, {Kind::kClose},
  };
  EXPECT_EQ(InputsOf(*window, expected.size()), expected);
}

}  // namespace
}  // namespace pocket::display
