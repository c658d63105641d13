#include "desktop_input.h"

#include <algorithm>

#include "kernel/text.h"

namespace pocket::display {
namespace {

using Kind = DeviceInput::Kind;

struct KeyRow {
  SDL_Keycode desktop;
  UINT vk;
};

// Letters, digits and space map by code (VK 'A'..'Z', '0'..'9', VK_SPACE).
constexpr KeyRow kKeys[] = {
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_TAB, VK_TAB},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_DELETE, VK_DELETE},  {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},
};

bool TypesText(SDL_Keycode key) {
  return (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE;
}

// The virtual-key code of a desktop key; 0 for keys the device does not have.
UINT VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key == SDLK_SPACE) return VK_SPACE;
  for (const KeyRow& row : kKeys)
    if (row.desktop == key) return row.vk;
  return 0;
}

}  // namespace

POINT DesktopInput::ToScreen(int x, int y) const {
  return {std::clamp(x / scale_, 0, width_ - 1), std::clamp(y / scale_, 0, height_ - 1)};
}

bool DesktopInput::OnScreen(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ * scale_ && y < height_ * scale_;
}

std::vector<DeviceInput> DesktopInput::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || pressed_ || !OnScreen(event.button.x, event.button.y)) break;
      pressed_ = true;
      return {{Kind::kStylusDown, ToScreen(event.button.x, event.button.y)}};
    case SDL_MOUSEMOTION:
      // While pressed the stylus follows the mouse off the screen too, held at its edge.
      if (!pressed_) break;
      return {{Kind::kStylusMove, ToScreen(event.motion.x, event.motion.y)}};
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
      pressed_ = false;
      return {{Kind::kStylusUp, ToScreen(event.button.x, event.button.y)}};
    case SDL_KEYDOWN: {
      // A key that types text arrives as that text, in the desktop's layout;
      // as a key as well it would be typed twice (TranslateMessage types
      // keys). With Ctrl or Alt it is a shortcut and goes as the key.
      UINT vk = VirtualKeyOf(event.key.keysym.sym);
      if (!vk || (TypesText(event.key.keysym.sym) && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))) break;
      down_.insert(vk);
      return {{Kind::kKeyDown, {}, vk}};
    }
    case SDL_KEYUP: {
      UINT vk = VirtualKeyOf(event.key.keysym.sym);
      if (!down_.erase(vk)) break;
      return {{Kind::kKeyUp, {}, vk}};
    }
    case SDL_TEXTINPUT: {
      std::vector<DeviceInput> typed;
      for (wchar_t c : text::FromUtf8(event.text.text)) typed.push_back({Kind::kChar, {}, static_cast<UINT>(c)});
      return typed;
    }
    case SDL_WINDOWEVENT:
      // Not SDL_QUIT: it follows this event for the last window as well.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return {{Kind::kClose}};
      break;
  }
  return {};
}

}  // namespace pocket::display
