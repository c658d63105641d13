// "ComboBox": a field with an arrow button over a list. Its entries live in a
// "ListBox" pop-up that opens over the page below the field (above it when the
// screen ends first) and closes on a choice or a tap outside. CBS_DROPDOWN adds
// an "Edit" child as the field. An owner-drawn combo box has its parent
// measure and draw the field and the list's entries, as a combo box's own.
#include <algorithm>
#include <iterator>

#include "gdi/surface.h"
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::controls {
namespace {

using namespace kit;

// Child id given to the edit of a CBS_DROPDOWN combo box.
constexpr int kEditId = 1001;
// Width of the arrow strip at the client's right. The edit is one pixel wider than the space left,
// so its right border falls on the strip's dividing line.
constexpr int kButtonWidth = 13;

struct Combo {
  // Pop-up list owned by the combo box, created in WM_CREATE and destroyed in WM_DESTROY. Every
  // entry message ends up here.
  HWND list = nullptr;
  // Set only for CBS_DROPDOWN; many paths branch on whether it is null.
  HWND edit = nullptr;
  int drop_height = 0;  // the height the window was created with, field and list
  int dropped_width = 0;  // CB_SETDROPPEDWIDTH: the least width of the dropped list; 0: the field's
  int field_height = 0;   // CB_SETITEMHEIGHT -1: the field's own height; 0: from the font
  // True between Drop and CloseUp. Each returns early in the wrong state, so a repeated call does
  // nothing.
  bool dropped = false;
  bool focused = false;
  bool setting_edit = false;  // our own text change of the edit, not the user's
  // Restored on a cancel, and compared on a choice to decide whether CBN_SELCHANGE is sent.
  int selection_at_drop = -1;
};
StateTable<Combo> combos;

// The low two bits give the kind; only CBS_DROPDOWN gets an edit here.
bool HasEdit(HWND window) { return (StyleOf(window) & 0x3) == CBS_DROPDOWN; }
bool IsOwnerDrawn(HWND window) { return StyleOf(window) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

// The list's styles from the combo box's.
struct StyleMap {
  LONG combo;
  LONG list;
};
constexpr StyleMap kListStyles[] = {{CBS_SORT, LBS_SORT},
                                    {CBS_HASSTRINGS, LBS_HASSTRINGS},
                                    {CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED},
                                    {CBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE},
                                    {CBS_NOINTEGRALHEIGHT, LBS_NOINTEGRALHEIGHT}};

// The list is always a bordered pop-up with a vertical scroll bar; the flags in kListStyles are
// copied across one by one.
LONG ListStyle(LONG combo_style) {
  LONG style = WS_POPUP | WS_BORDER | WS_VSCROLL;
  for (const StyleMap& map : kListStyles)
    if (combo_style & map.combo) style |= map.list;
  return style;
}

LRESULT ToList(const Combo& combo, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(combo.list, message, wParam, lParam);
}
int Selection(const Combo& combo) { return static_cast<int>(ToList(combo, LB_GETCURSEL, 0, 0)); }

// An index the list rejects, including -1 for no selection, gives a negative length and so an
// empty string. The buffer has room for the terminator, which is trimmed off afterwards.
std::wstring ItemText(const Combo& combo, int index) {
  const auto length = ToList(combo, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ToList(combo, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The field shows the selected entry (the edit gets its text).
void ShowSelection(HWND window, Combo& combo) {
  // Any EN_UPDATE or EN_CHANGE that arrives while setting_edit is true is not passed on as
  // CBN_EDITUPDATE or CBN_EDITCHANGE.
  if (combo.edit) {
    combo.setting_edit = true;
    SetWindowTextW(combo.edit, ItemText(combo, Selection(combo)).c_str());
    combo.setting_edit = false;
  }
  InvalidateRect(window, nullptr, FALSE);
}

RECT ButtonRect(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return {area.right - kButtonWidth, area.top, area.right, area.bottom};
}

// An explicit field height wins; otherwise the font's line height plus 6 is used, so a 13-pixel
// line gives 19.
int FieldHeight(HWND window, const Combo& combo) {
  return combo.field_height > 0 ? combo.field_height : LineHeightOf(window) + 6;
}

// Never narrower than the combo window, so CB_SETDROPPEDWIDTH can only widen the list.
int DroppedWidth(HWND window, const Combo& combo) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return std::max(combo.dropped_width, static_cast<int>(rect.right - rect.left));
}

// The window is as tall as its field; the list gets the rest of the creation height.
void FitField(HWND window, const Combo& combo) {
  RECT rect{};
  GetClientRect(window, &rect);
  const int height = FieldHeight(window, combo);
  SetWindowPos(window, nullptr, 0, 0, rect.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (combo.edit) MoveWindow(combo.edit, 0, 0, rect.right - kButtonWidth + 1, height, TRUE);
}

// CBN_DROPDOWN goes first, so the parent can fill the list before the entries are counted.
void Drop(HWND window, Combo& combo) {
  if (combo.dropped) return;
  Notify(window, CBN_DROPDOWN);
  RECT field{};
  GetWindowRect(window, &field);
  const int count = static_cast<int>(ToList(combo, LB_GETCOUNT, 0, 0));
  const int item = static_cast<int>(ToList(combo, LB_GETITEMHEIGHT, 0, 0));
  // The list gets the creation height less the field and 2 border pixels, and at least one entry.
  // For example, drop_height 100, a 19-pixel field and 13-pixel entries give a room of 79, trimmed
  // to 78. With 3 entries the list is then min(78, 39) + 2 = 41 tall.
  int room = std::max(item, combo.drop_height - static_cast<int>(field.bottom - field.top) - 2);
  if (!(StyleOf(window) & CBS_NOINTEGRALHEIGHT)) room -= room % item;  // it ends on a whole entry
  const int height = std::min(room, std::max(1, count) * item) + 2;
  // The list opens below the field when it fits on the screen, otherwise above it.
  const int top = field.bottom + height <= gdi::kScreenHeight ? field.bottom : field.top - height;
  combo.selection_at_drop = Selection(combo);
  ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(combo.selection_at_drop), 0);
  SetWindowPos(combo.list, HWND_TOPMOST, field.left, top, DroppedWidth(window, combo), height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  combo.dropped = true;
  // While the list is open it holds the capture. Its LBN_SELCHANGE and LBN_SELCANCEL come back
  // through WM_COMMAND and close it.
  SetCapture(combo.list);
  // Focus is moved into the combo box only when it is not already there, so the WM_KILLFOCUS check
  // on list and edit keeps the combo box lit.
  if (GetFocus() != window && GetFocus() != combo.edit) SetFocus(combo.edit ? combo.edit : window);
  InvalidateRect(window, nullptr, FALSE);
}

// Closes the list; a choice keeps the list's selection, a cancel restores the one before.
void CloseUp(HWND window, Combo& combo, bool chosen) {
  // dropped is cleared first, so a CloseUp reached again through the notifications below returns
  // at once.
  if (!combo.dropped) return;
  combo.dropped = false;
  if (GetCapture() == combo.list) ReleaseCapture();
  ShowWindow(combo.list, SW_HIDE);
  // On a cancel the old selection is restored before CBN_SELENDCANCEL, so the parent reads it.
  if (!chosen) ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(combo.selection_at_drop), 0);
  Notify(window, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(window, CBN_CLOSEUP);
  // The parent hears of the new selection before the field shows it.
  if (chosen && Selection(combo) != combo.selection_at_drop) {
    Notify(window, CBN_SELCHANGE);
    ShowSelection(window, combo);
  }
  InvalidateRect(window, nullptr, FALSE);
}

// F4 toggles the list. Return and Escape act only while it is open, choosing and cancelling.
void KeyDown(HWND window, Combo& combo, WPARAM key) {
  if (key == VK_F4) {
    combo.dropped ? CloseUp(window, combo, true) : Drop(window, combo);
    return;
  }
  if (combo.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(window, combo, key == VK_RETURN);
    return;
  }
  const int count = static_cast<int>(ToList(combo, LB_GETCOUNT, 0, 0));
  const int at = Selection(combo);
  int wanted = at;
  // From no selection (-1), both Up and Down go to entry 0.
  if (key == VK_UP) wanted = at < 0 ? 0 : at - 1;
  if (key == VK_DOWN) wanted = at + 1;
  if (key == VK_HOME) wanted = 0;
  if (key == VK_END) wanted = count - 1;
  wanted = std::clamp(wanted, 0, count - 1);
  // wanted equals at when nothing moves, for example Up on entry 0 or a key not handled here.
  if (count == 0 || wanted == at) return;
  ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
  // CloseUp then compares against selection_at_drop.
  if (combo.dropped) return;  // the choice is made when the list closes
  Notify(window, CBN_SELCHANGE);
  ShowSelection(window, combo);
}

// WM_DRAWITEM for the field: the selected entry (-1 for none) marked ODS_COMBOBOXEDIT.
void DrawOwnerField(HWND window, const Combo& combo, HDC dc, const RECT& field) {
  const int selection = Selection(combo);
  UINT state = ODS_COMBOBOXEDIT;
  // The focused look is shown only while the list is closed, as in Paint's text path. With no
  // selection the item id is -1 as UINT and the item data is 0.
  if (combo.focused && !combo.dropped) state |= ODS_SELECTED | ODS_FOCUS;
  if (!IsWindowEnabled(window)) state |= ODS_DISABLED;
  const auto data = selection >= 0 ? ToList(combo, LB_GETITEMDATA, static_cast<WPARAM>(selection), 0) : 0;
  DRAWITEMSTRUCT draw{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(selection),
                      ODA_DRAWENTIRE, state, window, dc, field, static_cast<ULONG_PTR>(data)};
  SendMessageW(NotifyTarget(window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// The list's WM_MEASUREITEM and WM_DRAWITEM go on to the parent as the combo box's.
LRESULT PassOwnerCall(HWND window, UINT message, LPARAM lParam) {
  const auto id = static_cast<UINT>(GetDlgCtrlID(window));
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure->CtlType = ODT_COMBOBOX;
    measure->CtlID = id;
  } else {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    draw->CtlType = ODT_COMBOBOX;
    draw->CtlID = id;
    draw->hwndItem = window;
  }
  return SendMessageW(NotifyTarget(window), message, id, lParam);
}

// The field's height of an owner-drawn combo box: the parent measures item -1.
int MeasureOwnerField(HWND window) {
  // itemHeight starts at the font's line height, so a parent that leaves it alone gets that. As in
  // FieldHeight, 6 is added.
  MEASUREITEMSTRUCT measure{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(-1), 0,
                            static_cast<UINT>(LineHeightOf(window)), 0};
  SendMessageW(NotifyTarget(window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  return static_cast<int>(measure.itemHeight) + 6;
}

// The parent's WM_CTLCOLOREDIT answer sets the field's colours. The arrow strip is shaded while
// the list is open and has a 1-pixel dividing line on its left. With an edit, the edit shows the
// text, so painting stops after the arrow.
void Paint(HWND window, const Combo& combo, HDC dc, const RECT& area) {
  const HBRUSH background = AskBackground(window, dc, WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
  FillRect(dc, &area, background);
  FrameSysColor(dc, area, COLOR_WINDOWFRAME);
  RECT button = ButtonRect(window);
  FillSysColor(dc, {button.left, button.top + 1, button.right - 1, button.bottom - 1},
               combo.dropped ? COLOR_BTNSHADOW : COLOR_BTNFACE);
  FillSysColor(dc, {button.left, button.top, button.left + 1, button.bottom}, COLOR_WINDOWFRAME);
  DrawSmallArrow(dc, {(button.left + button.right) / 2, (button.top + button.bottom) / 2}, Arrow::kDown,
                 IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  if (combo.edit) return;
  RECT text_area{area.left + 2, area.top + 2, button.left - 1, area.bottom - 2};
  if (IsOwnerDrawn(window)) return DrawOwnerField(window, combo, dc, text_area);
  if (combo.focused && !combo.dropped) {
    FillSysColor(dc, text_area, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = ItemText(combo, Selection(combo));
  text_area.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// drop_height is saved before FitField shrinks the window. The list is created hidden and placed
// only by Drop. An owner-drawn field is measured before FitField, so the parent's height applies.
void Create(HWND window, Combo& combo, const CREATESTRUCTW& create) {
  combo.drop_height = create.cy;
  const LONG style = StyleOf(window);
  combo.list = CreateWindowExW(WS_EX_TOPMOST, L"ListBox", nullptr, ListStyle(style), 0, 0, create.cx, create.cy,
                               window, nullptr, nullptr, window);
  if (IsOwnerDrawn(window)) combo.field_height = MeasureOwnerField(window);
  if (HasEdit(window))
    combo.edit = CreateWindowExW(0, L"Edit", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                                 create.cx - kButtonWidth + 1, create.cy, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
  FitField(window, combo);
}

// What GetComboBoxInfo tells: the field's text area, the arrow, the windows.
BOOL FillInfo(HWND window, const Combo& combo, COMBOBOXINFO* info) {
  // cbSize must match exactly. rcItem is the same text area that Paint draws in; hwndItem is the
  // combo box itself when there is no edit.
  if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  RECT client{};
  GetClientRect(window, &client);
  info->rcButton = ButtonRect(window);
  info->rcItem = {client.left + 2, client.top + 2, info->rcButton.left - 1, client.bottom - 2};
  info->stateButton = combo.dropped ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = window;
  info->hwndItem = combo.edit ? combo.edit : window;
  info->hwndList = combo.list;
  return TRUE;
}

struct Forward {
  UINT combo;
  UINT list;
};

// Messages a combo box answers from its list alone.
constexpr Forward kForwarded[] = {
    {CB_ADDSTRING, LB_ADDSTRING},         {CB_INSERTSTRING, LB_INSERTSTRING},
    {CB_GETCOUNT, LB_GETCOUNT},           {CB_GETCURSEL, LB_GETCURSEL},
    {CB_GETLBTEXT, LB_GETTEXT},           {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_GETITEMDATA, LB_GETITEMDATA},     {CB_SETITEMDATA, LB_SETITEMDATA},
    {CB_FINDSTRING, LB_FINDSTRING},       {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
};

// Messages that change which entry the field shows.
constexpr Forward kSelecting[] = {
    {CB_SETCURSEL, LB_SETCURSEL},
    {CB_SELECTSTRING, LB_SELECTSTRING},
    {CB_DELETESTRING, LB_DELETESTRING},
    {CB_RESETCONTENT, LB_RESETCONTENT},
};

// The forwarding tables are checked first. Selecting messages then refresh the field and the edit,
// and send no CBN_SELCHANGE.
LRESULT Answer(HWND window, Combo& combo, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& pair : kForwarded)
    if (message == pair.combo) return ToList(combo, pair.list, wParam, lParam);
  for (const auto& pair : kSelecting)
    if (message == pair.combo) {
      const LRESULT result = ToList(combo, pair.list, wParam, lParam);
      ShowSelection(window, combo);
      return result;
    }
  switch (message) {
    case WM_CREATE:
      Create(window, combo, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
      return 0;
    case WM_DESTROY:
      if (combo.list) DestroyWindow(combo.list);
      combo.list = nullptr;
      return 0;
    // A selection change from the list is a choice, and a cancel from it restores the old entry.
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      if (from == combo.list && HIWORD(wParam) == LBN_SELCHANGE) CloseUp(window, combo, true);
      if (from == combo.list && HIWORD(wParam) == LBN_SELCANCEL) CloseUp(window, combo, false);
      if (from == combo.edit && HIWORD(wParam) == EN_UPDATE && !combo.setting_edit) Notify(window, CBN_EDITUPDATE);
      if (from == combo.edit && HIWORD(wParam) == EN_CHANGE && !combo.setting_edit) Notify(window, CBN_EDITCHANGE);
      return 0;
    }
    // A tap while the list is open cancels it. Without an edit, any tap drops the list; with one,
    // only a tap on the arrow strip does.
    case WM_LBUTTONDOWN:
      if (combo.dropped) {
        CloseUp(window, combo, false);
      } else if (!combo.edit || Contains(ButtonRect(window), PointOf(lParam))) {
        SetFocus(combo.edit ? combo.edit : window);
        Drop(window, combo);
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(window, combo, wParam);
      return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      return PassOwnerCall(window, message, lParam);
    // With an edit, focus moves on and the whole text is selected. focused stays false and no
    // CBN_SETFOCUS is sent.
    case WM_SETFOCUS:
      if (combo.edit) {
        SetFocus(combo.edit);
        SendMessageW(combo.edit, EM_SETSEL, 0, -1);
        return 0;
      }
      combo.focused = true;
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Focus that stays inside the combo box keeps it lit; focus that goes to
      // no window at all (its page hidden) does not.
      if (wParam && (reinterpret_cast<HWND>(wParam) == combo.list || reinterpret_cast<HWND>(wParam) == combo.edit))
        return 0;
      // An open list is cancelled before the field loses its lit look.
      CloseUp(window, combo, false);
      combo.focused = false;
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (combo.edit) EnableWindow(combo.edit, static_cast<BOOL>(wParam));
      return 0;
    // With an edit, the text goes to the edit. Otherwise it must match an entry exactly (searching
    // from -1 covers the whole list); no match returns CB_ERR and leaves the selection unchanged.
    case WM_SETTEXT:
      if (combo.edit) return SendMessageW(combo.edit, message, wParam, lParam);
      {
        const LRESULT found = ToList(combo, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found == LB_ERR) return CB_ERR;
        ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        ShowSelection(window, combo);
        return TRUE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (combo.edit) return SendMessageW(combo.edit, message, wParam, lParam);
      const std::wstring text = ItemText(combo, Selection(combo));
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      // At most wParam - 1 characters are copied, plus the terminator. "Apple" into a buffer of 4
      // gives "App" and returns 3.
      if (wParam == 0 || !lParam) return 0;
      const size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      auto* out = reinterpret_cast<wchar_t*>(lParam);
      std::copy_n(text.data(), count, out);
      out[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case CB_SHOWDROPDOWN:
      // Hiding through this message counts as a cancel.
      wParam ? Drop(window, combo) : CloseUp(window, combo, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return combo.dropped;
    case CB_GETDROPPEDCONTROLRECT:
      // The rectangle is in screen coordinates with the creation height, not the list's current
      // size.
      if (lParam) {
        RECT rect{};
        GetWindowRect(window, &rect);
        rect.bottom = rect.top + combo.drop_height;
        *reinterpret_cast<RECT*>(lParam) = rect;
      }
      return TRUE;
    case CB_LIMITTEXT:
      return combo.edit ? SendMessageW(combo.edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL:
      return combo.edit ? SendMessageW(combo.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      // The end comes from the high word, sign-extended, so 0xFFFF becomes -1.
      return combo.edit ? SendMessageW(combo.edit, EM_SETSEL, LOWORD(lParam), static_cast<SHORT>(HIWORD(lParam)))
                        : CB_ERR;
    case CB_GETDROPPEDWIDTH:
      return DroppedWidth(window, combo);
    case CB_SETDROPPEDWIDTH:
      combo.dropped_width = static_cast<int>(wParam);
      // Returns the width in effect after the change.
      return DroppedWidth(window, combo);
    case CB_GETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) return FieldHeight(window, combo);
      return ToList(combo, LB_GETITEMHEIGHT, 0, 0);
    case CB_SETITEMHEIGHT: {
      // -1 is the field; any other index the entries of the list.
      const int height = static_cast<int>(lParam);
      // Only heights from 1 to 255 are accepted.
      if (height <= 0 || height > 255) return CB_ERR;
      if (static_cast<int>(wParam) != -1) return ToList(combo, LB_SETITEMHEIGHT, 0, height);
      combo.field_height = height;
      FitField(window, combo);
      return 0;
    }
    case CB_GETCOMBOBOXINFO:
      return FillInfo(window, combo, reinterpret_cast<COMBOBOXINFO*>(lParam));
    case WM_GETDLGCODE:
      // While open, every key is wanted, so Return and Escape reach KeyDown instead of the dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (combo.dropped ? DLGC_WANTALLKEYS : 0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The list and the edit take the field's font; the field fits its height to it.
void FontChanged(HWND window, Combo& combo) {
  const auto font = static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0));
  ToList(combo, WM_SETFONT, font, 0);
  if (combo.edit) SendMessageW(combo.edit, WM_SETFONT, font, 0);
  // A field height set by CB_SETITEMHEIGHT or the owner's measure is kept; otherwise the new
  // font's line height decides it.
  FitField(window, combo);
}

[[maybe_unused]] const bool kRegistered =
    RegisterControl(L"ComboBox", ControlProc<combos, Paint, Answer, FontChanged>);

}  // namespace
}  // namespace pocket::controls

// The call is forwarded as CB_GETCOMBOBOXINFO, which checks info and its cbSize.
extern "C" BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  return static_cast<BOOL>(SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)));
}
