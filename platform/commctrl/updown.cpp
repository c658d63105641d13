// The up-down control ("msctls_updown32"): a pair of arrows that step a
// position within a range, asking the parent first (UDN_DELTAPOS), and
// optionally keeping a buddy window's text as the number.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <utility>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::commctrl {
namespace {

using namespace kit;

// Holding an arrow speeds up: after this many repeats, steps of this size.
struct Acceleration {
  int after_repeats;
  int step;
};
// For example, repeats 0..19 step by 1, 20..49 by 5, and 50 or more by 20.
constexpr Acceleration kAcceleration[] = {{0, 1}, {20, 5}, {50, 20}};

enum class Part { kNone, kIncrement, kDecrement };

// lower and upper may come in either order; Clamp and Step work from their minimum and maximum. An
// increment always moves towards upper, so with the default range it makes the position smaller.
struct UpDown {
  int lower = 100;  // the documented default range runs from 100 down to 0
  int upper = 0;
  int position = 0;
  int version = 5;  // CCM_GETVERSION
  int base = 10;    // UDM_SETBASE: the buddy shows decimal or hexadecimal
  bool buddy_int = false;  // UDS_SETBUDDYINT as the control was created
  // Only one buddy at a time; SetBuddy releases the old one first.
  HWND buddy = nullptr;
  Part pressed = Part::kNone;
  // Timer repeats since the arrow was pressed; they choose the acceleration level.
  int repeats = 0;
};

StateTable<UpDown> states;

// Buddies whose arrow keys an up-down takes over: buddy -> (up-down, old procedure).
struct BuddyHook {
  HWND updown;
  WNDPROC previous;
};
std::unordered_map<HWND, BuddyHook>& BuddyHooks() {
  // A function-local static is built on first use, so it exists whenever BuddyProc or SetBuddy
  // first runs.
  static std::unordered_map<HWND, BuddyHook> hooks;
  return hooks;
}

bool Horizontal(HWND window) { return StyleOf(window) & UDS_HORZ; }

// The increment half: the top of a vertical control, the right of a horizontal one.
RECT PartRect(HWND window, Part part) {
  RECT client;
  GetClientRect(window, &client);
  // The client area is split at its midpoint: with a height of 30, the increment half is 0..15 and
  // the decrement half 15..30.
  RECT rect = client;
  if (Horizontal(window)) {
    const int middle = (client.left + client.right) / 2;
    (part == Part::kIncrement ? rect.left : rect.right) = middle;
  } else {
    const int middle = (client.top + client.bottom) / 2;
    (part == Part::kIncrement ? rect.bottom : rect.top) = middle;
  }
  return rect;
}

Part PartAt(HWND window, POINT point) {
  if (Contains(PartRect(window, Part::kIncrement), point)) return Part::kIncrement;
  if (Contains(PartRect(window, Part::kDecrement), point)) return Part::kDecrement;
  return Part::kNone;
}

// Hexadecimal numbers are unsigned; decimal ones signed.
std::wstring FormatNumber(int value, int base, bool thousands) {
  if (base == 16) {
    wchar_t hex[16];
    // For example, -1 in hexadecimal shows as 0xFFFFFFFF.
    swprintf(hex, std::size(hex), L"0x%X", static_cast<unsigned>(value));
    return hex;
  }
  // The magnitude is taken in 64 bits, so INT_MIN negates correctly.
  std::wstring digits = std::to_wstring(value < 0 ? -static_cast<long long>(value) : value);
  if (thousands) {
    // Commas go in every three digits from the right: 1234567 becomes 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, L",");
  }
  return value < 0 ? L"-" + digits : digits;
}

// Accepts an optional 0x or 0X, hexadecimal digits, and spaces around them; anything else, or no
// digits at all, gives nothing. Values above 0x7FFFFFFF come back as negative ints, the inverse of
// FormatNumber.
std::optional<int> ParseHex(const std::wstring& text) {
  size_t at = 0;
  while (at < text.size() && std::iswspace(text[at])) ++at;
  if (text.compare(at, 2, L"0x") == 0 || text.compare(at, 2, L"0X") == 0) at += 2;
  unsigned long long value = 0;
  bool any = false;
  for (; at < text.size() && std::iswxdigit(text[at]); ++at) {
    const wchar_t c = static_cast<wchar_t>(std::towlower(text[at]));
    // The value is capped at 2^40 while digits are read, so long text cannot overflow; anything
    // over 32 bits is then refused.
    value = std::min<unsigned long long>(value * 16 + static_cast<unsigned>(c <= L'9' ? c - L'0' : c - L'a' + 10),
                                         1ULL << 40);
    any = true;
  }
  while (at < text.size() && std::iswspace(text[at])) ++at;
  if (!any || at != text.size() || value > 0xFFFFFFFFULL) return std::nullopt;
  return static_cast<int>(static_cast<unsigned>(value));
}

// The buddy's number; separators between decimal digits are skipped.
// Nothing when the text is not a number.
std::optional<int> ParseNumber(const std::wstring& text, int base) {
  if (base == 16) return ParseHex(text);
  size_t at = 0;
  while (at < text.size() && std::iswspace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  long long value = 0;
  bool any = false;
  for (; at < text.size(); ++at) {
    if (text[at] >= L'0' && text[at] <= L'9') {
      // The same 2^40 cap as in ParseHex. The end result is clamped to the int range.
      value = std::min<long long>(value * 10 + (text[at] - L'0'), 1LL << 40);
      any = true;
    } else if (text[at] != L',' || !any) {
      break;
    }
  }
  while (at < text.size() && std::iswspace(text[at])) ++at;
  if (!any || at != text.size()) return std::nullopt;
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int Clamp(const UpDown& state, int value) {
  return std::clamp(value, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
}

bool HasBuddy(const UpDown& state) { return state.buddy && IsWindow(state.buddy); }
// Whether the buddy holds the number: decided by the style the control was
// created with, not by later changes of it.
bool HasBuddyInt(const UpDown& state) { return state.buddy_int && HasBuddy(state); }

// Takes the position from the buddy's text, held to the range; false when
// the text is no number (the position stays) or one outside the range.
bool ReadBuddy(UpDown& state) {
  // Without a buddy that holds the number, the position stands and counts as valid.
  if (!HasBuddyInt(state)) return true;
  WCHAR text[64] = {};
  // At most 63 characters are read, so longer text is cut.
  GetWindowTextW(state.buddy, text, static_cast<int>(std::size(text)));
  const auto number = ParseNumber(text, state.base);
  if (!number) return false;
  state.position = Clamp(state, *number);
  // For example, with range 0..100, the text "150" sets the position to 100 and returns false.
  return state.position == *number;
}

void WriteBuddy(HWND window, const UpDown& state) {
  if (!HasBuddyInt(state)) return;
  // Thousands separators appear unless UDS_NOTHOUSANDS is set; hexadecimal ignores the flag.
  SetWindowTextW(state.buddy,
                 FormatNumber(state.position, state.base, !(StyleOf(window) & UDS_NOTHOUSANDS)).c_str());
}

void NotifyScroll(HWND window, WORD code, const UpDown& state) {
  // The position is cut to 16 bits in the high word.
  SendMessageW(GetParent(window), Horizontal(window) ? WM_HSCROLL : WM_VSCROLL,
               MAKEWPARAM(code, static_cast<WORD>(state.position)), reinterpret_cast<LPARAM>(window));
}

// One step of `steps` towards the upper (positive) or lower (negative) end,
// offered to the parent first.
void Step(HWND window, int steps) {
  UpDown& state = states.Of(window);
  // Reading the buddy first makes a number the user typed the starting point of the step.
  ReadBuddy(state);
  NMUPDOWN change{};
  change.iPos = state.position;
  // The step's sign is flipped when upper is below lower, so an increment still moves towards
  // upper. With the default range 100..0, an increment proposes -1.
  change.iDelta = state.upper >= state.lower ? steps : -steps;
  // A nonzero answer from the parent refuses the step.
  if (NotifyParent(window, UDN_DELTAPOS, change.hdr)) return;
  // The parent may have changed the proposal; it answered for this delta.
  UpDown* current = states.Find(window);
  if (!current || change.iDelta == 0) return;
  const int low = std::min(current->lower, current->upper);
  const int high = std::max(current->lower, current->upper);
  // Adding in 64 bits means a large delta cannot overflow.
  const long long wanted = static_cast<long long>(current->position) + change.iDelta;
  int next;
  if (wanted > high) {
    // Past an end, UDS_WRAP jumps to the other end and otherwise the position stops at the end,
    // whatever the overshoot. For example, range 0..10 at 9 with delta 5 gives 10, or 0 with
    // wrapping.
    next = (StyleOf(window) & UDS_WRAP) ? low : high;
  } else if (wanted < low) {
    next = (StyleOf(window) & UDS_WRAP) ? high : low;
  } else {
    next = static_cast<int>(wanted);
  }
  // A step that changes nothing neither rewrites the buddy nor notifies.
  if (next == current->position) return;
  current->position = next;
  WriteBuddy(window, *current);
  NotifyScroll(window, SB_THUMBPOSITION, *current);
}

int StepOf(int repeats) {
  int step = 1;
  for (const auto& level : kAcceleration) {
    // The last level reached wins.
    if (repeats >= level.after_repeats) step = level.step;
  }
  return step;
}

void StepPressed(HWND window, const UpDown& state) {
  const int step = StepOf(state.repeats);
  Step(window, state.pressed == Part::kIncrement ? step : -step);
}

// The buddy's window procedure under UDS_ARROWKEYS. Up and Down step the up-down while it is
// enabled and go no further. Every other message goes on to the buddy's previous procedure.
LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = BuddyHooks().find(buddy);
  if (found == BuddyHooks().end()) return DefWindowProcW(buddy, message, wParam, lParam);
  // The hook is copied out first, because erasing the entry on WM_NCDESTROY invalidates `found`.
  const BuddyHook hook = found->second;
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindowEnabled(hook.updown)) {
    Step(hook.updown, wParam == VK_UP ? 1 : -1);
    return 0;
  }
  if (message == WM_NCDESTROY) BuddyHooks().erase(buddy);
  return CallWindowProcW(hook.previous, buddy, message, wParam, lParam);
}

void ReleaseBuddy(HWND window, UpDown& state) {
  if (!state.buddy) return;
  const auto found = BuddyHooks().find(state.buddy);
  // The buddy's procedure is put back only if this up-down took it over and the buddy still
  // exists. The up-down forgets its buddy either way.
  if (found != BuddyHooks().end() && found->second.updown == window) {
    if (IsWindow(state.buddy)) {
      SetWindowLongPtrW(state.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
    }
    BuddyHooks().erase(found);
  }
  state.buddy = nullptr;
}

// Lays the control against the buddy's edge; the buddy gives up the room.
void AlignToBuddy(HWND window, const UpDown& state) {
  const LONG style = StyleOf(window);
  if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  RECT buddy;
  GetWindowRect(state.buddy, &buddy);
  // The buddy's screen coordinates are mapped into the parent's client coordinates, where
  // SetWindowPos places children.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&buddy), 2);
  RECT own;
  GetWindowRect(window, &own);
  // For example, with a buddy 100 × 24 at x 10 and a control 16 wide aligned right, the buddy
  // becomes 84 wide and the control moves to x 94, 24 high.
  const int width = std::min(own.right - own.left, buddy.right - buddy.left);
  const int height = buddy.bottom - buddy.top;
  const int buddy_width = buddy.right - buddy.left - width;
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(state.buddy, nullptr, 0, 0, buddy_width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window, nullptr, buddy.left + buddy_width, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(state.buddy, nullptr, buddy.left + width, buddy.top, buddy_width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window, nullptr, buddy.left, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Returns the previous buddy even when the new one is null or not a window; the control then has
// no buddy at all.
HWND SetBuddy(HWND window, UpDown& state, HWND buddy) {
  const HWND previous = state.buddy;
  ReleaseBuddy(window, state);
  if (!buddy || !IsWindow(buddy)) return previous;
  state.buddy = buddy;
  if (StyleOf(window) & UDS_ARROWKEYS) {
    const auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc)));
    BuddyHooks()[buddy] = {window, old};
  }
  AlignToBuddy(window, state);
  return previous;
}

void Paint(HWND window, const UpDown& state, HDC dc, const RECT&) {
  const bool enabled = IsWindowEnabled(window);
  const bool horizontal = Horizontal(window);
  for (Part part : {Part::kIncrement, Part::kDecrement}) {
    const RECT rect = PartRect(window, part);
    const bool pressed = state.pressed == part;
    DrawButtonFace(dc, rect, pressed);
    // The increment arrow points up, or right when the control is horizontal.
    const Arrow arrow = horizontal ? (part == Part::kIncrement ? Arrow::kRight : Arrow::kLeft)
                                   : (part == Part::kIncrement ? Arrow::kUp : Arrow::kDown);
    // The arrows are greyed only when the control is disabled, not at the ends of the range.
    DrawArrow(dc, rect, arrow, enabled, pressed);
  }
}

void Press(HWND window, UpDown& state, Part part) {
  state.pressed = part;
  state.repeats = 0;
  InvalidateRect(window, nullptr, FALSE);
}

void Release(HWND window, UpDown& state) {
  // SB_ENDSCROLL goes out only if an arrow was actually pressed.
  if (state.pressed == Part::kNone) return;
  state.pressed = Part::kNone;
  StopRepeat(window);
  InvalidateRect(window, nullptr, FALSE);
  NotifyScroll(window, SB_ENDSCROLL, state);
}

LRESULT Answer(HWND window, UpDown& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // UDS_SETBUDDYINT is latched here; HasBuddyInt reads this flag, not the current style.
      state.buddy_int = (StyleOf(window) & UDS_SETBUDDYINT) != 0;
      // Uses the sibling just before it in Z order as the buddy.
      if (StyleOf(window) & UDS_AUTOBUDDY) SetBuddy(window, state, GetWindow(window, GW_HWNDPREV));
      return 0;
    case WM_NCDESTROY:
      ReleaseBuddy(window, state);
      break;
    case WM_LBUTTONDOWN: {
      const Part part = PartAt(window, PointOf(lParam));
      // Taps outside both halves are ignored.
      if (part == Part::kNone) return 0;
      HoldStylus(window);
      Press(window, state, part);
      // One step happens at once on the press; the repeat timer makes the rest.
      StepPressed(window, state);
      StartRepeat(window);
      return 0;
    }
    case WM_TIMER:
      if (state.pressed != Part::kNone && Repeating(window, wParam)) {
        // The counter rises before the step, so the acceleration levels take effect.
        ++state.repeats;
        StepPressed(window, state);
      }
      return 0;
    case WM_LBUTTONUP:
      ReleaseStylus(window);
      Release(window, state);
      return 0;
    case WM_CAPTURECHANGED:
      Release(window, state);
      return 0;
    case WM_KEYDOWN:
      // The control handles the arrow keys itself only with UDS_ARROWKEYS.
      if ((StyleOf(window) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) {
        Step(window, wParam == VK_UP ? 1 : -1);
        return 0;
      }
      break;
    case UDM_SETRANGE:
      // The low word is upper and the high word lower, each a signed 16-bit value. The position is
      // clamped again, but the buddy is not rewritten.
      state.upper = static_cast<SHORT>(LOWORD(lParam));
      state.lower = static_cast<SHORT>(HIWORD(lParam));
      state.position = Clamp(state, state.position);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(state.upper), static_cast<WORD>(state.lower));
    case UDM_SETRANGE32:
      // wParam carries lower and lParam carries upper, each a full 32-bit value.
      state.lower = static_cast<int>(wParam);
      state.upper = static_cast<int>(lParam);
      state.position = Clamp(state, state.position);
      return 0;
    case UDM_GETRANGE32:
      // Null pointers are skipped.
      if (wParam) *reinterpret_cast<int*>(wParam) = state.lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = state.upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      // The previous position is the one the buddy shows, perhaps typed.
      ReadBuddy(state);
      const int previous = state.position;
      // UDM_SETPOS takes the signed low word, and UDM_SETPOS32 the whole lParam. Neither notifies
      // anyone.
      state.position = Clamp(state, message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam))
                                                          : static_cast<int>(lParam));
      WriteBuddy(window, state);
      // UDM_SETPOS returns the previous position cut to 16 bits.
      return message == UDM_SETPOS ? static_cast<WORD>(previous) : previous;
    }
    case UDM_GETPOS: {
      // The high word flags an error: no buddy, a control created without
      // UDS_SETBUDDYINT, or a buddy text that is no number in the range.
      const bool valid = ReadBuddy(state) && HasBuddyInt(state);
      return MAKELONG(static_cast<WORD>(state.position), valid ? 0 : 1);
    }
    case UDM_GETPOS32: {
      // Unlike UDM_GETPOS, this needs only a buddy: a buddy without UDS_SETBUDDYINT counts as
      // valid. The BOOL is set TRUE on an error.
      const bool valid = ReadBuddy(state) && HasBuddy(state);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = valid ? FALSE : TRUE;
      return state.position;
    }
    case UDM_SETBASE: {
      // Any base other than 10 or 16 is refused with 0, and the current base stays.
      if (wParam != 10 && wParam != 16) return 0;
      const int previous = std::exchange(state.base, static_cast<int>(wParam));
      // The buddy's text is rewritten in the new base.
      WriteBuddy(window, state);
      return previous;
    }
    case UDM_GETBASE:
      return state.base;
    case UDM_SETBUDDY:
      return reinterpret_cast<LRESULT>(SetBuddy(window, state, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(state.buddy);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered =
    RegisterControl(UPDOWN_CLASSW, ControlProc<states, Paint, Answer>, CS_GLOBALCLASS);

}  // namespace
}  // namespace pocket::commctrl

// After creation, the buddy, range and position are set by messages in that order. The range must
// come before the position so that pos is clamped to it. upper, lower and pos each pass through
// 16-bit message halves.
HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int pos) {
  HWND window = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, style, x, y, cx, cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!window) return nullptr;
  if (buddy) SendMessageW(window, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageW(window, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
  SendMessageW(window, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(pos), 0));
  return window;
}
