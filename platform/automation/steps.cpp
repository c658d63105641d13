// What each kind of step does, as a user would do it: taps at points on the
// screen and keys, through the window system's input path.
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "automation/keys.h"
#include "automation/runner.h"
#include "automation/targets.h"
#include "display/taskbar.h"
#include "gdi/png.h"
#include "kernel/text.h"
#include "user/input.h"
#include "gdi/region.h"

namespace pocket::automation {
namespace {

void Tap(POINT point, std::vector<Input>& inputs) {
  inputs.push_back([point] { user::StylusDown(point); });
  inputs.push_back([point] { user::StylusUp(point); });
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
  if (gdi::Empty(rect)) Fail(step, "control " + std::to_string(step.id) + " is outside the screen");
  if (!IsWindowEnabled(control)) Fail(step, "control " + std::to_string(step.id) + " is disabled");
  if (shown) *shown = rect;
  return control;
}

void DoTap(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  Control(step, &shown);
  Tap(Centre(shown), inputs);
}

// "visible: "OK", "Cancel"" or "nothing is visible with a caption".
std::string CaptionsOnShow() {
  std::string list;
  for (const std::wstring& caption : ShownCaptions()) list += (list.empty() ? "" : ", ") + ("\"" + text::ToUtf8(caption) + "\"");
  return list.empty() ? "no caption is visible" : "visible: " + list;
}

void DoTapText(const Step& step, std::vector<Input>& inputs) {
  auto point = FindCaption(step.text);
  if (!point) Fail(step, "nothing visible with the caption \"" + text::ToUtf8(step.text) + "\" (" + CaptionsOnShow() + ")");
  Tap(*point, inputs);
}

struct ListMessages {
  UINT count, find;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_FINDSTRINGEXACT};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_FINDSTRINGEXACT};
constexpr int kComboArrowInset = 5;  // from a combo box's right edge into its arrow

// The list a combo box dropped: a top-level list box that holds the stylus.
HWND DroppedList() {
  HWND list = GetCapture();
  return list && !(GetWindowLongW(list, GWL_STYLE) & WS_CHILD) && ClassOf(list) == L"listbox" ? list : nullptr;
}

// Taps entry `index` of the list `list` names when the tap is due. An entry
// out of sight is scrolled into view first, as a user does with the scroll
// bar (the selection stays).
void TapItem(const Step& step, std::function<HWND()> list, int index, std::vector<Input>& inputs) {
  auto item_centre = [list, index] {
    RECT item{};
    SendMessageW(list(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(list(), nullptr, reinterpret_cast<POINT*>(&item), 2);
    return Centre(item);
  };
  inputs.push_back([step, list, index, item_centre] {
    if (!list()) Fail(step, "its list did not drop");
    const RECT shown = ShownRect(list());
    if (!PtInRect(&shown, item_centre())) SendMessageW(list(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  });
  inputs.push_back([item_centre] { user::StylusDown(item_centre()); });
  inputs.push_back([item_centre] { user::StylusUp(item_centre()); });
}

void DoSelect(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  HWND control = Control(step, &shown);
  const std::wstring kind = ClassOf(control);
  const bool combo = kind == L"combobox";
  if (!combo && kind != L"listbox") Fail(step, "control " + std::to_string(step.id) + " is not a list or combo box");
  const ListMessages& messages = combo ? kComboBox : kListBox;
  int index = step.index;
  if (index < 0)
    index = static_cast<int>(
        SendMessageW(control, messages.find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(step.text.c_str())));
  if (index < 0 || index >= static_cast<int>(SendMessageW(control, messages.count, 0, 0)))
    Fail(step,
         step.index >= 0 ? "no item " + std::to_string(step.index) : "no item \"" + text::ToUtf8(step.text) + "\"");
  if (!combo)
    return TapItem(
        step, [control] { return control; }, index, inputs);
  // The arrow at the right end drops the list (of a drop-down with a field
  // too); a tap on the entry in the dropped list chooses it.
  Tap({shown.right - kComboArrowInset, (shown.top + shown.bottom) / 2}, inputs);
  TapItem(step, DroppedList, index, inputs);
}

void DoType(const Step& step, std::vector<Input>& inputs) {
  RECT shown;
  HWND control = Control(step, &shown);
  Tap(Centre(shown), inputs);
  inputs.push_back([step, control] {
    HWND focus = GetFocus();
    if (focus != control && !IsChild(control, focus)) Fail(step, "the control did not take the focus");
    // Clear the field as a user would, from its end (Control+End: a
    // multi-line field's End stops at the end of the caret's line).
    user::KeyDown(VK_CONTROL);
    user::KeyDown(VK_END);
    user::KeyUp(VK_END);
    user::KeyUp(VK_CONTROL);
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
      if (!gdi::Empty(shown)) return Tap(Centre(shown), inputs);
    }
  }
  if (step.id == IDOK) {
    if (auto ok = display::TaskBarOkButton()) return Tap(*ok, inputs);
  }
  Fail(step, "nothing to answer " + step.word + " to");
}

void DoWait(const Step& step, std::vector<Input>&) { StartWait(step.ms); }

// The device's close, as the desktop window's close button gives it.
void DoClose(const Step&, std::vector<Input>& inputs) {
  inputs.push_back([] { user::Close(); });
}

// With a screenshot folder given, every shot lands inside it.
bool StaysInside(const std::filesystem::path& file) {
  return file.is_relative() && std::none_of(file.begin(), file.end(), [](const auto& part) { return part == ".."; });
}

void DoShot(const Step& step, std::vector<Input>&) {
  std::filesystem::path file = step.file;
  if (const char* shots = std::getenv("POCKET_SHOTS"); shots && *shots) {
    if (!StaysInside(file)) return Fail(step, "shot " + step.file + ": outside the --shots folder");
    file = std::filesystem::path(shots) / file;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  display::UpdateTaskBar();
  if (!gdi::WritePng(gdi::Screen(), file)) Fail(step, "cannot write " + file.string());
}

using Performer = void (*)(const Step&, std::vector<Input>&);

// In the order of StepKind.
constexpr Performer kPerformers[] = {DoTap,    DoTapText, DoSelect, DoType, DoKey,
                                     DoUpDown, DoAnswer,  DoWait,   DoShot, DoClose};

}  // namespace

void Perform(const Step& step, std::vector<Input>& inputs) { kPerformers[static_cast<int>(step.kind)](step, inputs); }

}  // namespace pocket::automation
