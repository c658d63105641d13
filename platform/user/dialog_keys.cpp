// The dialog keyboard: Tab and the arrows move the focus, Enter and Escape
// press the default and the Cancel button, unless the control with the focus
// asks for those keys itself (WM_GETDLGCODE).
#include <algorithm>
#include <vector>

#include "user/window.h"

using namespace pocket::user;

namespace {

// Control messages the dialog manager sends (the buttons' and edits' own).
constexpr UINT kButtonClick = 0x00F5;  // BM_CLICK
constexpr UINT kEditSetSel = 0x00B1;   // EM_SETSEL
constexpr WORD kClicked = 0;           // BN_CLICKED

bool Usable(const Window& w) { return w.visible() && w.enabled(); }

// The controls of a dialog in tab order, stepping into child dialogs that
// hold controls of their own (WS_EX_CONTROLPARENT), also where a control
// holds them (a tab control its pages): that control, then its dialogs'.
void Controls(HWND parent, std::vector<HWND>& out, bool onlyDialogs = false) {
  for (HWND child : FromHandle(parent)->children) {
    const Window* c = FromHandle(child);
    if (c->ex_style & WS_EX_CONTROLPARENT) {
      if (Usable(*c)) Controls(child, out);
    } else if (!onlyDialogs) {
      out.push_back(child);
      Controls(child, out, true);
    }
  }
}

HWND Step(const std::vector<HWND>& ring, HWND from, bool previous, bool (*accept)(const Window&)) {
  if (ring.empty()) return nullptr;
  auto start = std::find(ring.begin(), ring.end(), from);
  const size_t n = ring.size();
  size_t index = start == ring.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(start - ring.begin());
  for (size_t i = 0; i < n; ++i) {
    index = previous ? (index + n - 1) % n : (index + 1) % n;
    if (accept(*FromHandle(ring[index]))) return ring[index];
  }
  return nullptr;
}

void FocusControl(HWND control) {
  if (!control) return;
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, kEditSetSel, 0, -1);
  SetFocus(control);
}

void Command(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, kClicked), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int DefaultId(HWND dialog, HWND focus, LRESULT code) {
  if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) return GetDlgCtrlID(focus);
  const LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
}

}  // namespace

extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!FromHandle(dialog)) return nullptr;
  std::vector<HWND> ring;
  Controls(dialog, ring);
  return Step(ring, control, previous, [](const Window& w) { return Usable(w) && (w.style & WS_TABSTOP) != 0; });
}

extern "C" HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const Window* c = FromHandle(control);
  if (!FromHandle(dialog) || !c || !c->parent) return nullptr;
  // The group runs from a WS_GROUP control to the one before the next.
  const auto& siblings = FromHandle(c->parent)->children;
  auto self = std::find(siblings.begin(), siblings.end(), control);
  auto first = self;
  while (first != siblings.begin() && !(FromHandle(*first)->style & WS_GROUP)) --first;
  auto last = self + 1;
  while (last != siblings.end() && !(FromHandle(*last)->style & WS_GROUP)) ++last;
  const std::vector<HWND> group(first, last);
  HWND next = Step(group, control, previous, Usable);
  return next ? next : control;
}

extern "C" BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !FromHandle(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const UINT key = static_cast<UINT>(msg->wParam);
    const bool keyDown = msg->message == WM_KEYDOWN;
    if (!(code & DLGC_WANTMESSAGE)) {
      switch (key) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (keyDown) FocusControl(GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (!keyDown || (code & DLGC_WANTARROWS)) break;
          if (HWND next = GetNextDlgGroupItem(dialog, GetFocus(), key == VK_LEFT || key == VK_UP);
              next && next != GetFocus()) {
            FocusControl(next);
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(next, kButtonClick, 0, 0);
          }
          return TRUE;
        case VK_RETURN:
          if (keyDown) Command(dialog, DefaultId(dialog, GetFocus(), code));
          return TRUE;
        case VK_ESCAPE:
          if (keyDown) Command(dialog, IDCANCEL);
          return TRUE;
        default: break;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
