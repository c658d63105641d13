// What each kind of step does, as a user would do it: taps at points on the
// screen and keys, through the window system's input path.
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "automation/keys.h"
#include "automation/runner.h"
#include "automation/targets.h"
#include "display/taskbar.h"
#include "gdi/png.h"
#include "kernel/text.h"
#include "user/input.h"
#include "user/region.h"

namespace pocket::automation {
namespace {

void Tap(POINT point, std::vector<Input>& inputs) {
  inputs.push_back([point] { user::StylusDown(point); });
  inputs.push_back([point] { user::StylusUp(point); });
}

void Press(UINT vk, int times, std::vector<Input>& inputs) {
  inputs.push_back([vk, times] {
    for (int i = 0; i < times; ++i) {
      user::KeyDown(vk);
      user::KeyUp(vk);
    }
  });
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return text::Lower(name);
}

// The control a step names, showing and enabled, and where it can be tapped.
HWND Control(const Step& step, RECT* shown = nullptr) {
  HWND control = FindControl(step.id);
  if (!control) Fail(step, "no visible control with id " + std::to_string(step.id));
  RECT rect = ShownRect(control);
  if (user::Empty(rect)) Fail(step, "control " + std::to_string(step.id) + " is outside the screen");
  if (!IsWindowEnabled(control)) Fail(step, "control " + std::to_string(step.id) + " is disabled");
  if (shown) *shown = rect;
  return control;
}

void DoTap(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  Control(step, &shown);
  Tap(Centre(shown), inputs);
}

void DoTapText(const Step& step, std::vector<Input>& inputs) {
  auto point = FindCaption(step.text);
  if (!point) Fail(step, "nothing visible with the caption \"" + text::ToUtf8(step.text) + "\"");
  Tap(*point, inputs);
}

struct ListMessages {
  UINT count, find, current;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_FINDSTRINGEXACT, LB_GETCURSEL};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_FINDSTRINGEXACT, CB_GETCURSEL};

// Moves a list's selection to `index` with the arrow keys, from wherever it is.
void ArrowTo(HWND list, const ListMessages& messages, int index, std::vector<Input>& inputs) {
  inputs.push_back([list, messages, index] {
    int at = static_cast<int>(SendMessageW(list, messages.current, 0, 0));
    if (at < 0) {
      user::KeyDown(VK_DOWN);  // the first press selects the first item
      user::KeyUp(VK_DOWN);
      at = 0;
    }
    for (; at != index; at += at < index ? 1 : -1) {
      const UINT vk = at < index ? VK_DOWN : VK_UP;
      user::KeyDown(vk);
      user::KeyUp(vk);
    }
  });
}

void DoSelect(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  HWND control = Control(step, &shown);
  const std::wstring kind = ClassOf(control);
  const bool combo = kind == L"combobox";
  if (!combo && kind != L"listbox") Fail(step, "control " + std::to_string(step.id) + " is not a list or combo box");
  const ListMessages& messages = combo ? kComboBox : kListBox;
  int index = step.index;
  if (index < 0) index = static_cast<int>(SendMessageW(control, messages.find, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(step.text.c_str())));
  if (index < 0 || index >= static_cast<int>(SendMessageW(control, messages.count, 0, 0)))
    Fail(step, step.index >= 0 ? "no item " + std::to_string(step.index)
                               : "no item \"" + text::ToUtf8(step.text) + "\"");
  if (combo) {
    // Tapping opens the list; the arrows move in it and Enter takes the choice.
    Tap(Centre(shown), inputs);
    ArrowTo(control, messages, index, inputs);
    Press(VK_RETURN, 1, inputs);
    return;
  }
  auto item_centre = [control, index] {
    RECT item{};
    SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&item), 2);
    return Centre(item);
  };
  if (PtInRect(&shown, item_centre())) return Tap(item_centre(), inputs);
  // Scrolled out of sight: scroll it into view first, as a user does with the
  // scroll bar (the selection stays), then tap it.
  inputs.push_back([control, index] { SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0); });
  inputs.push_back([item_centre] { user::StylusDown(item_centre()); });
  inputs.push_back([item_centre] { user::StylusUp(item_centre()); });
}

void DoType(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  HWND control = Control(step, &shown);
  Tap(Centre(shown), inputs);
  inputs.push_back([step, control] {
    HWND focus = GetFocus();
    if (focus != control && !IsChild(control, focus)) Fail(step, "the control did not take the focus");
    // Clear the field as a user would, from its end.
    user::KeyDown(VK_END);
    user::KeyUp(VK_END);
    for (int n = GetWindowTextLengthW(focus); n > 0; --n) user::Char(L'\b');
    for (wchar_t c : step.text) user::Char(c == L'\n' ? L'\r' : c);
  });
}

void DoKey(const Step& step, std::vector<Input>& inputs) {
  const KeyName* key = FindKey(step.word);
  // Control goes down before the key and up after it, in separate inputs, so
  // the key is handled while Control is held.
  inputs.push_back([key] {
    if (key->ctrl) user::KeyDown(VK_CONTROL);
    user::KeyDown(key->vk);
  });
  inputs.push_back([key] {
    user::KeyUp(key->vk);
    if (key->ctrl) user::KeyUp(VK_CONTROL);
  });
}

void DoUpDown(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  HWND control = Control(step, &shown);
  if (ClassOf(control) != text::Lower(UPDOWN_CLASSW))
    Fail(step, "control " + std::to_string(step.id) + " is not an up-down control");
  const bool up = step.word == "up";
  RECT half = shown;
  if (GetWindowLongW(control, GWL_STYLE) & UDS_HORZ)
    (up ? half.left : half.right) = (shown.left + shown.right) / 2;  // right arrow counts up
  else
    (up ? half.bottom : half.top) = (shown.top + shown.bottom) / 2;
  Tap(Centre(half), inputs);
}

void DoAnswer(const Step& step, std::vector<Input>& inputs) {
  if (HWND top = WindowOnTop()) {
    if (HWND button = FindButton(top, step.id)) {
      RECT shown = ShownRect(button);
      if (!user::Empty(shown)) return Tap(Centre(shown), inputs);
    }
  }
  if (step.id == IDOK) {
    if (auto ok = display::TaskBarOkButton()) return Tap(*ok, inputs);
  }
  Fail(step, "nothing to answer " + step.word + " to");
}

void DoWait(const Step& step, std::vector<Input>&) { StartWait(step.ms); }

void DoShot(const Step& step, std::vector<Input>&) {
  std::filesystem::path file = step.file;
  if (file.is_relative())
    if (const char* shots = std::getenv("POCKET_SHOTS"); shots && *shots) file = std::filesystem::path(shots) / file;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  display::UpdateTaskBar();
  if (!gdi::WritePng(gdi::Screen(), file)) Fail(step, "cannot write " + file.string());
}

using Performer = void (*)(const Step&, std::vector<Input>&);

// In the order of StepKind.
constexpr Performer kPerformers[] = {DoTap, DoTapText, DoSelect, DoType, DoKey, DoUpDown, DoAnswer, DoWait, DoShot};

}  // namespace

void Perform(const Step& step, std::vector<Input>& inputs) {
  kPerformers[static_cast<int>(step.kind)](step, inputs);
}

}  // namespace pocket::automation
