// "Button": push button, check box, radio button and group box. Taps and the
// space key click it; automatic kinds change their own check state first.
#include <algorithm>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::controls {
namespace {

using namespace kit;

// check holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (0 to 2). pushed is the sunken look
// while the stylus or space key is held. focused draws the focus rectangle.
struct Button {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
};
StateTable<Button> buttons;

// BS_TYPEMASK keeps only the kind. BS_LEFTTEXT, BS_MULTILINE and BS_NOTIFY are separate flag bits
// read elsewhere.
LONG KindOf(HWND window) { return StyleOf(window) & BS_TYPEMASK; }
bool IsPush(LONG kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool IsCheckBox(LONG kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsRadio(LONG kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// Repaints only on a real change, so repeating BM_SETCHECK with the same value costs no paint.
void SetCheck(HWND window, UINT check) {
  Button& state = buttons.Of(window);
  if (state.check == check) return;
  state.check = check;
  InvalidateRect(window, nullptr, FALSE);
}

// The other radio buttons of this one's group: from the sibling that starts the
// group (WS_GROUP) up to the next one that starts a group.
void UncheckGroupOf(HWND window) {
  // When no earlier sibling has WS_GROUP, the walk stops at the first sibling.
  HWND first = window;
  while (!(StyleOf(first) & WS_GROUP)) {
    const HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  // The group ends at the next WS_GROUP sibling; first itself is let through. Only siblings whose
  // WM_GETDLGCODE includes DLGC_RADIOBUTTON are unchecked, so other controls in the group keep
  // their state.
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != first && (StyleOf(sibling) & WS_GROUP)) break;
    if (sibling != window && (SendMessageW(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Only the automatic kinds change their own check; plain check boxes, plain radio buttons and push
// buttons just notify. BN_CLICKED goes out after the change, so the parent reads the new state.
void Click(HWND window) {
  switch (KindOf(window)) {
    case BS_AUTOCHECKBOX:
      SetCheck(window, buttons.Of(window).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked, checked, indeterminate: for example, check 2 gives (2 + 1) % 3 = 0.
      SetCheck(window, (buttons.Of(window).check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      // The button checks itself first; UncheckGroupOf skips this window, so it stays checked.
      SetCheck(window, BST_CHECKED);
      UncheckGroupOf(window);
      break;
  }
  Notify(window, BN_CLICKED);
}

void SetPushed(HWND window, bool pushed) {
  Button& state = buttons.Of(window);
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  InvalidateRect(window, nullptr, FALSE);
}

// The tick runs from the left middle down to the bottom centre, then up to the top right. It is
// drawn twice, one pixel lower the second time, to make it two pixels thick. With a 12-wide box at
// 0,0 the first pass goes (2,5), (5,8), (10,2). Indeterminate uses the grey text colour.
void DrawCheckMark(HDC dc, const RECT& box, UINT check) {
  if (check == BST_UNCHECKED) return;
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  const HGDIOBJ old = SelectObject(dc, pen);
  const int size = box.right - box.left;
  for (int thickness = 0; thickness < 2; ++thickness) {
    MoveToEx(dc, box.left + 2, box.top + size / 2 - 1 + thickness, nullptr);
    LineTo(dc, box.left + size / 2 - 1, box.bottom - 4 + thickness);
    LineTo(dc, box.right - 2, box.top + 2 + thickness);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The outer circle is filled with the window colour; the checked dot is inset 3 pixels on each
// side. The pen made here is deleted once deselected; the system brushes are not.
void DrawRadioMark(HDC dc, const RECT& box, bool checked) {
  const HGDIOBJ old_pen = SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME)));
  const HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
  if (checked) {
    SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
    Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
  }
  SelectObject(dc, old_brush);
  DeleteObject(SelectObject(dc, old_pen));
}

// A default push button gets a second frame one pixel inside the first. Text is grey when disabled
// and highlight-coloured on the pushed shadow. BS_MULTILINE wraps from the top; otherwise one line
// is centred vertically.
void PaintPush(HWND window, HDC dc, const RECT& area, const Button& state, const std::wstring& text) {
  FrameSysColor(dc, area, COLOR_WINDOWFRAME);
  RECT face = Inset(area, 1);
  if (KindOf(window) == BS_DEFPUSHBUTTON) {
    FrameSysColor(dc, face, COLOR_WINDOWFRAME);
    face = Inset(face, 1);
  }
  FillSysColor(dc, face, state.pushed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
  SetTextColor(dc, GetSysColor(!IsWindowEnabled(window) ? COLOR_GRAYTEXT
                               : state.pushed            ? COLOR_HIGHLIGHTTEXT
                                                         : COLOR_BTNTEXT));
  const UINT lines = (StyleOf(window) & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face, DT_CENTER | lines);
  if (state.focused) {
    const RECT focus = Inset(face, 1);
    DrawFocusRect(dc, &focus);
  }
}

// The frame starts half a line down, so its top edge passes through the middle of the label. The
// label is drawn OPAQUE so the background colour hides the frame under the text. It starts 6
// pixels in and is 4 pixels wider than the text: 40 pixels of text span left+6 to left+50.
void PaintGroupBox(HDC dc, const RECT& area, const std::wstring& text) {
  const int half_line = LineHeight(dc) / 2;
  FrameSysColor(dc, {area.left, area.top + half_line, area.right, area.bottom}, COLOR_WINDOWFRAME);
  if (text.empty()) return;
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  RECT label{area.left + 6, area.top, area.left + 10 + extent.cx, area.top + 2 * half_line + 1};
  SetBkMode(dc, OPAQUE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_SINGLELINE);
}

// Check box or radio button: the mark at the left (right with BS_LEFTTEXT), the text beside it.
void PaintMarked(HWND window, HDC dc, const RECT& area, const Button& state, const std::wstring& text) {
  // The mark is 12 pixels, or the control's height if smaller, and is centred vertically. With a
  // height of 20 the size is 12 and the top offset is 4.
  const int height = area.bottom - area.top;
  const int size = std::min(12, height);
  const bool text_first = StyleOf(window) & BS_LEFTTEXT;
  const int box_left = text_first ? area.right - size : area.left;
  const RECT box{box_left, area.top + (height - size) / 2, box_left + size, area.top + (height - size) / 2 + size};
  if (IsRadio(KindOf(window))) {
    DrawRadioMark(dc, box, state.check == BST_CHECKED);
  } else {
    FillSysColor(dc, box, state.pushed ? COLOR_BTNFACE : COLOR_WINDOW);
    FrameSysColor(dc, box, COLOR_WINDOWFRAME);
    DrawCheckMark(dc, box, state.check);
  }
  // A 4-pixel gap separates the label from the mark.
  RECT label = text_first ? RECT{area.left, area.top, box.left - 4, area.bottom}
                          : RECT{box.right + 4, area.top, area.right, area.bottom};
  const UINT lines = (StyleOf(window) & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // DT_CALCRECT measures a copy of the label. The top is then moved down by half the spare height
  // so wrapped text is centred too. A 20-tall label with 13 pixels of text moves down 3; the
  // offset is 0 when the text is taller.
  RECT measured = label;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, lines | DT_CALCRECT);
  const int offset = std::max<LONG>(0, ((label.bottom - label.top) - (measured.bottom - measured.top)) / 2);
  label.top += offset;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, lines | (text_first ? DT_RIGHT : DT_LEFT));
  // The focus rectangle fits the measured text rather than the whole label, clipped at the label's
  // right edge, and is drawn only when there is text.
  if (state.focused && !text.empty()) {
    RECT focus{label.left - 1, label.top, std::min(label.right, label.left + measured.right - measured.left + 1),
               label.top + measured.bottom - measured.top};
    DrawFocusRect(dc, &focus);
  }
}

// The parent is asked for colours (WM_CTLCOLORBTN) for every kind, but only check boxes and radio
// buttons fill with the returned brush. Push buttons paint their own face.
void Paint(HWND window, const Button& state, HDC dc, const RECT& client) {
  const LONG kind = KindOf(window);
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_STATIC);
  const std::wstring text = WindowText(window);
  if (IsPush(kind)) {
    SetBkMode(dc, TRANSPARENT);
    PaintPush(window, dc, client, state, text);
  } else if (kind == BS_GROUPBOX) {
    // Only the frame and its label: the controls inside show through.
    PaintGroupBox(dc, client, text);
  } else {
    FillRect(dc, &client, background);
    SetBkMode(dc, TRANSPARENT);
    PaintMarked(window, dc, client, state, text);
  }
}

// UncheckGroupOf finds radio buttons through the DLGC_RADIOBUTTON returned here.
LRESULT DialogCode(HWND window) {
  const LONG kind = KindOf(window);
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

LRESULT Answer(HWND window, Button& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The break lets DefWindowProcW still handle WM_NCCREATE after the extended style is set.
    case WM_NCCREATE:
      // A group box lies over its buttons (it comes first in a template):
      // transparent, it hides none of them.
      if (KindOf(window) == BS_GROUPBOX)
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
      break;
    case WM_NCHITTEST:
      // Taps go through a group box to its buttons.
      if (KindOf(window) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    // A group box ignores taps. Other kinds take the focus and look pushed until the stylus is
    // released.
    case WM_LBUTTONDOWN:
      if (KindOf(window) == BS_GROUPBOX) return 0;
      SetFocus(window);
      HoldStylus(window);
      SetPushed(window, true);
      return 0;
    // While captured, pushed follows whether the stylus is inside the client area: dragging out
    // un-pushes, and dragging back in pushes again.
    case WM_MOUSEMOVE:
      if (GetCapture() == window) {
        RECT area{};
        GetClientRect(window, &area);
        SetPushed(window, Contains(area, PointOf(lParam)));
      }
      return 0;
    // When ReleaseStylus fails, nothing happens. pushed is read before it is cleared, so a release
    // outside the button cancels the click.
    case WM_LBUTTONUP: {
      if (!ReleaseStylus(window)) return 0;
      const bool inside = state.pushed;
      SetPushed(window, false);
      if (inside) Click(window);
      return 0;
    }
    // Repeated key-downs do nothing more, because SetPushed ignores an unchanged value.
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPushed(window, true);
      return 0;
    // Losing focus between the key-down and key-up clears pushed (WM_KILLFOCUS), which cancels the
    // click.
    case WM_KEYUP:
      if (wParam == VK_SPACE && state.pushed) {
        SetPushed(window, false);
        Click(window);
      }
      return 0;
    // Focus changes are sent to the parent only with BS_NOTIFY.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state.focused = message == WM_SETFOCUS;
      if (message == WM_KILLFOCUS) SetPushed(window, false);
      InvalidateRect(window, nullptr, FALSE);
      if (StyleOf(window) & BS_NOTIFY) Notify(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case BM_CLICK:
      Click(window);
      return 0;
    case BM_GETCHECK:
      return state.check;
    case BM_SETCHECK:
      // Push buttons and group boxes ignore this message. The & 3 keeps the low two bits, so 5
      // becomes 1.
      if (IsCheckBox(KindOf(window)) || IsRadio(KindOf(window))) SetCheck(window, static_cast<UINT>(wParam) & 3);
      return 0;
    case BM_GETSTATE:
      // The check value shares the result with the BST_PUSHED and BST_FOCUS flags.
      return state.check | (state.pushed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      // Only the low 16 bits (the button style) are replaced; the window style bits above are
      // kept. lParam decides whether to repaint.
      SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((StyleOf(window) & ~0xFFFF) | (wParam & 0xFFFF)));
      if (lParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(window);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"Button", ControlProc<buttons, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls

using namespace pocket::controls;

// Returns FALSE only when no child has the id; the button's reply is ignored.
extern "C" BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

// Returns 0 when no child has the id.
extern "C" UINT IsDlgButtonChecked(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

// Sets every id from first to last, checking only the one equal to check; missing ids are skipped.
// A check outside the range unchecks all of them. The result is TRUE in every case.
extern "C" BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    const HWND button = GetDlgItem(dialog, id);
    if (button) SendMessageW(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
