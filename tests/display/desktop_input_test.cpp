/*
 * Checks DesktopInput::Translate, which turns SDL desktop events into the DeviceInput a device
 * would receive. The helpers build zero-filled SDL events of each kind, and Stylus and Code build
 * the expected results. One translator takes the whole session in order, so the state kept between
 * events is checked together with the mapping: whether the left button is held, and which keys
 * went down.
 */
#include "display/desktop_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pocket::display {
namespace {

using Kind = DeviceInput::Kind;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  // The copy stops one byte short, so the zero that event{} left in the last byte always ends the
  // text.
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  return event;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

// Inputs are built in the field order kind, point, code.
DeviceInput Stylus(Kind kind, LONG x, LONG y) { return {kind, {x, y}}; }
DeviceInput Code(Kind kind, UINT code) { return {kind, {}, code}; }

// One desktop session, event by event, at scale 2: what each event becomes.
TEST(DesktopInputTest, DesktopEventsBecomeDeviceInput) {
  struct Step {
    const char* what;
    SDL_Event event;
    std::vector<DeviceInput> expected;
  };
  // At scale 2 a 240 x 320 screen fills 480 x 640 pixels. A press at x 490 lies beside it and is
  // dropped. Coordinates are halved, so (101, 61) becomes (50, 30), and a drag past the edge is
  // clamped to (239, 0). Motion counts only while the left button is held. A plain letter yields
  // only its text; with Ctrl held it yields the key. Only a key reported down yields an up.
  const Step steps[] = {
      {"hover", Motion(20, 20), {}},
      {"right button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 20), {}},
      {"press beside the screen", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 490, 20), {}},
      {"release beside the screen", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 490, 20), {}},
      {"press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 61), {Stylus(Kind::kStylusDown, 50, 30)}},
      {"drag", Motion(121, 81), {Stylus(Kind::kStylusMove, 60, 40)}},
      {"drag off the screen", Motion(600, -8), {Stylus(Kind::kStylusMove, 239, 0)}},
      {"release", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 90), {Stylus(Kind::kStylusUp, 65, 45)}},
      {"hover again", Motion(140, 90), {}},
      {"left arrow", Key(SDL_KEYDOWN, SDLK_LEFT), {Code(Kind::kKeyDown, VK_LEFT)}},
      {"left arrow up", Key(SDL_KEYUP, SDLK_LEFT), {Code(Kind::kKeyUp, VK_LEFT)}},
      {"enter", Key(SDL_KEYDOWN, SDLK_RETURN), {Code(Kind::kKeyDown, VK_RETURN)}},
      {"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), {Code(Kind::kKeyDown, VK_ESCAPE)}},
      {"tab", Key(SDL_KEYDOWN, SDLK_TAB), {Code(Kind::kKeyDown, VK_TAB)}},
      {"a types text only", Key(SDL_KEYDOWN, SDLK_a), {}},
      {"its text", Text("a"), {Code(Kind::kChar, L'a')}},
      {"a up", Key(SDL_KEYUP, SDLK_a), {}},
      {"shifted digit", Text("!"), {Code(Kind::kChar, L'!')}},
      {"text beyond ASCII", Text("\xC3\xA9\xE2\x82\xAC"), {Code(Kind::kChar, 0xE9), Code(Kind::kChar, 0x20AC)}},
      {"ctrl", Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), {Code(Kind::kKeyDown, VK_CONTROL)}},
      {"ctrl+q", Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), {Code(Kind::kKeyDown, 'Q')}},
      {"ctrl up", Key(SDL_KEYUP, SDLK_LCTRL), {Code(Kind::kKeyUp, VK_CONTROL)}},
      {"q up after ctrl", Key(SDL_KEYUP, SDLK_q), {Code(Kind::kKeyUp, 'Q')}},
      {"up of a key never down", Key(SDL_KEYUP, SDLK_LEFT), {}},
      {"key the device lacks", Key(SDL_KEYDOWN, SDLK_F5), {}},
      {"window shown", Window(SDL_WINDOWEVENT_EXPOSED), {}},
      {"window closed", Window(SDL_WINDOWEVENT_CLOSE), {{Kind::kClose}}},
  };
  // Arguments: the scale, then the device screen's width and height.
  DesktopInput input(2, 240, 320);
  for (const Step& step : steps) EXPECT_EQ(input.Translate(step.event), step.expected) << step.what;
}

}  // namespace
}  // namespace pocket::display
