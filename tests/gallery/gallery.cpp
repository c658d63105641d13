// The control gallery: one dialog holding every control of the platform under
// a menu bar, for scripted runs and the documentation's screenshot. What a
// control reports goes to the status line and to the journal
// ("gallery.status"), so tests can follow it. The task bar's OK or the menu's
// "Quit" ends it with 0.
#include <aygshell.h>
#include <commctrl.h>
#include <commdlg.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "gallery_ids.h"
#include "kernel/journal.h"
#include "kernel/text.h"

namespace {

// WinMain sets this before the dialog opens; the menu bar's resources and the colour dialog use
// it.
HINSTANCE g_instance;
// The colour dialog opens on this value, and it changes only when the user confirms, so the next
// opening starts from the last choice.
COLORREF g_colour = RGB(0x00, 0x80, 0xC0);
// These sixteen custom colours are filled in WinMain and handed to every colour dialog, which may
// change them.
COLORREF g_custom_colours[16];

const wchar_t* const kFruit[] = {L"Apples", L"Pears", L"Plums", L"Cherries", L"Quinces", L"Figs"};
const wchar_t* const kSizes[] = {L"Small", L"Medium", L"Large"};
const wchar_t* const kNames[] = {L"Ann", L"Bo", L"Cy"};
// Notified turns the selected tab's index back into its name through this array, so its order must
// stay the order of insertion in Initialise.
const wchar_t* const kTabs[] = {L"First", L"Second", L"Third"};

// Every report goes both to the status line and, as UTF-8 in the field "text", to the journal's
// "gallery.status" event, which the tests read.
void SetStatus(HWND dialog, const std::wstring& status) {
  SetDlgItemTextW(dialog, IDC_STATUS, status.c_str());
  pocket::journal::Record("gallery.status", {{"text", pocket::text::ToUtf8(status)}});
}

std::wstring FieldText(HWND dialog, int id) {
  wchar_t text[64] = {};
  GetDlgItemTextW(dialog, id, text, 64);
  return text;
}

// The caller supplies the selection and text messages, so one helper serves the list box and both
// combo boxes; with nothing selected (index -1) the text stays empty.
std::wstring SelectedText(HWND dialog, int id, UINT get_selection, UINT get_text) {
  wchar_t text[64] = {};
  const LRESULT index = SendDlgItemMessageW(dialog, id, get_selection, 0, 0);
  if (index >= 0) SendDlgItemMessageW(dialog, id, get_text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// For example, RGB(0xFF, 0x80, 0x00) gives "#FF8000": a hash, six hex digits and the terminator
// fill the eight characters.
std::wstring ColourCode(COLORREF colour) {
  wchar_t code[8];
  swprintf(code, 8, L"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return code;
}

void ChooseColour(HWND dialog, int) {
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = dialog;
  choose.hInstance = (HWND)g_instance;
  choose.rgbResult = g_colour;
  choose.lpCustColors = g_custom_colours;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  // Cancelling reports "Color: cancelled" and keeps g_colour; SetStatus returns void, so returning
  // its call is allowed.
  if (!ChooseColorW(&choose)) return SetStatus(dialog, L"Color: cancelled");
  g_colour = choose.rgbResult;
  SetStatus(dialog, L"Color: " + ColourCode(g_colour));
}

void Push(HWND dialog, int) { SetStatus(dialog, L"Push: clicked"); }

void Check(HWND dialog, int) {
  SetStatus(dialog, IsDlgButtonChecked(dialog, IDC_CHECK) == BST_CHECKED ? L"Check: on" : L"Check: off");
}

void Radio(HWND dialog, int) {
  // Both radio buttons route here, and the report names One exactly when the first one is checked.
  SetStatus(dialog, IsDlgButtonChecked(dialog, IDC_RADIO_ONE) == BST_CHECKED ? L"Radio: One" : L"Radio: Two");
}

// Fields report what they hold when the user leaves them, not every keystroke.
void Edit(HWND dialog, int code) {
  if (code == EN_KILLFOCUS) SetStatus(dialog, L"Edit: " + FieldText(dialog, IDC_EDIT));
}

void Number(HWND dialog, int code) {
  if (code == EN_KILLFOCUS) SetStatus(dialog, L"Number: " + FieldText(dialog, IDC_NUMBER));
}

void Notes(HWND dialog, int code) {
  if (code != EN_KILLFOCUS) return;
  // The text set in Initialise has three line breaks, so it reports four lines unless the user
  // changed it.
  const LRESULT lines = SendDlgItemMessageW(dialog, IDC_NOTES, EM_GETLINECOUNT, 0, 0);
  SetStatus(dialog, L"Notes: " + std::to_wstring(lines) + L" lines");
}

void List(HWND dialog, int code) {
  if (code == LBN_SELCHANGE) SetStatus(dialog, L"List: " + SelectedText(dialog, IDC_LIST, LB_GETCURSEL, LB_GETTEXT));
}

void Sizes(HWND dialog, int code) {
  if (code == CBN_SELCHANGE) SetStatus(dialog, L"Size: " + SelectedText(dialog, IDC_SIZES, CB_GETCURSEL, CB_GETLBTEXT));
}

void Names(HWND dialog, int code) {
  if (code == CBN_SELCHANGE) SetStatus(dialog, L"Name: " + SelectedText(dialog, IDC_NAMES, CB_GETCURSEL, CB_GETLBTEXT));
  // Typing in the combo box's field reports the field as it now stands, so each keystroke gives a
  // report, such as "Name: C" and then "Name: " after a deletion.
  if (code == CBN_EDITCHANGE) SetStatus(dialog, L"Name: " + FieldText(dialog, IDC_NAMES));
}

void ToggleCheck(HWND dialog, int) {
  const bool on = IsDlgButtonChecked(dialog, IDC_CHECK) == BST_CHECKED;
  // CheckDlgButton sends no click notification, so the menu command reports here rather than
  // through Check.
  CheckDlgButton(dialog, IDC_CHECK, on ? BST_UNCHECKED : BST_CHECKED);
  SetStatus(dialog, on ? L"Menu: check off" : L"Menu: check on");
}

void Greyed(HWND dialog, int) { SetStatus(dialog, L"Menu: the greyed item was chosen"); }

void Quit(HWND dialog, int) { EndDialog(dialog, 0); }

struct Command {
  int id;
  void (*handle)(HWND dialog, int code);
};
// All ids here are distinct, so the WM_COMMAND loop runs at most one handler; several ids share a
// handler, and ids not listed, such as IDC_UPDOWN, do nothing.
constexpr Command kCommands[] = {
    {IDC_PUSH, Push},
    {IDC_CHECK, Check},
    {IDC_RADIO_ONE, Radio},
    {IDC_RADIO_TWO, Radio},
    {IDC_EDIT, Edit},
    {IDC_NUMBER, Number},
    {IDC_NOTES, Notes},
    {IDC_LIST, List},
    {IDC_SIZES, Sizes},
    {IDC_NAMES, Names},
    {IDC_PICK_COLOR, ChooseColour},
    {IDM_COLOR, ChooseColour},
    {IDM_TOGGLE, ToggleCheck},
    {IDM_GREYED, Greyed},
    {IDM_QUIT, Quit},
    {IDOK, Quit},
};

void Fill(HWND dialog, int id, UINT add, const wchar_t* const* items, size_t count) {
  for (size_t i = 0; i < count; ++i) SendDlgItemMessageW(dialog, id, add, 0, reinterpret_cast<LPARAM>(items[i]));
}

void Initialise(HWND dialog) {
  SHINITDLGINFO init{};
  init.dwMask = SHIDIM_FLAGS;
  init.hDlg = dialog;
  // The flags give a done button on the task bar, which arrives as IDOK, and size the dialog to
  // the screen.
  init.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG;
  SHInitDialog(&init);
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = dialog;
  bar.nToolBarId = IDR_GALLERY_BAR;
  bar.hInstRes = g_instance;
  SHCreateMenuBar(&bar);

  Fill(dialog, IDC_LIST, LB_ADDSTRING, kFruit, std::size(kFruit));
  Fill(dialog, IDC_SIZES, CB_ADDSTRING, kSizes, std::size(kSizes));
  Fill(dialog, IDC_NAMES, CB_ADDSTRING, kNames, std::size(kNames));
  // Index 1 selects "Medium", and a selection set this way reports nothing.
  SendDlgItemMessageW(dialog, IDC_SIZES, CB_SETCURSEL, 1, 0);
  SetDlgItemTextW(dialog, IDC_EDIT, L"Edit me");
  // The up-down control runs from 0 to 10 and starts at 5; the trackbar runs from 0 to 10 with a
  // page of 2 and starts at 3.
  SendDlgItemMessageW(dialog, IDC_UPDOWN, UDM_SETRANGE32, 0, 10);
  SendDlgItemMessageW(dialog, IDC_UPDOWN, UDM_SETPOS32, 0, 5);
  SendDlgItemMessageW(dialog, IDC_TRACKBAR, TBM_SETRANGE, FALSE, MAKELONG(0, 10));
  SendDlgItemMessageW(dialog, IDC_TRACKBAR, TBM_SETPAGESIZE, 0, 2);
  SendDlgItemMessageW(dialog, IDC_TRACKBAR, TBM_SETPOS, TRUE, 3);
  // The range is 0 to 10 with a page of 2 and the thumb at 0; with that page, the highest position
  // the bar takes is 9.
  const SCROLLINFO scroll{sizeof(scroll), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 10, 2, 0, 0};
  SetScrollInfo(GetDlgItem(dialog, IDC_SCROLL), SB_CTL, &scroll, FALSE);
  SetDlgItemTextW(dialog, IDC_NOTES, L"A field of\r\nseveral lines\r\nthat scroll\r\nup and down");
  CheckRadioButton(dialog, IDC_RADIO_ONE, IDC_RADIO_TWO, IDC_RADIO_ONE);
  // Each tab goes in at index i, so tab indices match kTabs.
  for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(kTabs[i]);
    SendDlgItemMessageW(dialog, IDC_TABS, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

// A scroll-bar control moves only when its parent sets the position.
void Scrolled(HWND dialog, HWND bar, WORD code, WORD thumb) {
  // SIF_ALL fetches the page and position that the arithmetic below needs; for example, at
  // position 0 a page right makes 2.
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &info);
  const int page = static_cast<int>(info.nPage);
  int pos = info.nPos;
  switch (code) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_THUMBPOSITION: pos = thumb; break;
    // Tracking and end-of-scroll codes report nothing, so a drag gives one report when the thumb
    // is released.
    default: return;
  }
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  // The position is read back after it is set, so the report shows what the bar kept rather than
  // the computed value.
  SetStatus(dialog, L"Scroll bar: " + std::to_wstring(GetScrollPos(bar, SB_CTL)));
}

void Notified(HWND dialog, const NMHDR& header) {
  if (header.idFrom == IDC_TABS && header.code == TCN_SELCHANGE) {
    const LRESULT tab = SendDlgItemMessageW(dialog, IDC_TABS, TCM_GETCURSEL, 0, 0);
    // TCM_GETCURSEL gives -1 when no tab is selected, and that case reports nothing.
    if (tab >= 0) SetStatus(dialog, std::wstring(L"Tab: ") + kTabs[tab]);
  }
}

INT_PTR CALLBACK GalleryProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog);
      return TRUE;
    case WM_COMMAND:
      for (const Command& command : kCommands)
        if (command.id == LOWORD(wparam)) command.handle(dialog, HIWORD(wparam));
      return TRUE;
    case WM_NOTIFY:
      Notified(dialog, *reinterpret_cast<const NMHDR*>(lparam));
      return FALSE;
    case WM_VSCROLL:  // the up-down control, once it has moved
      // Only the final position is reported, and its value is in the high word.
      if (LOWORD(wparam) == SB_THUMBPOSITION) SetStatus(dialog, L"Up-down: " + std::to_wstring(HIWORD(wparam)));
      return TRUE;
    case WM_HSCROLL:  // the scroll bar or the trackbar
      // lParam names the control: the scroll bar goes to Scrolled, and anything else is the
      // trackbar, whose position is read on every code except TB_ENDTRACK so that a key press
      // makes one report.
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dialog, IDC_SCROLL))
        Scrolled(dialog, reinterpret_cast<HWND>(lparam), LOWORD(wparam), HIWORD(wparam));
      else if (LOWORD(wparam) != TB_ENDTRACK)
        SetStatus(dialog, L"Trackbar: " + std::to_wstring(SendDlgItemMessageW(dialog, IDC_TRACKBAR, TBM_GETPOS, 0, 0)));
      return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  g_instance = instance;
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  // The tab, up-down and trackbar classes must be registered before the dialog creates its
  // controls; if registration fails, WinMain returns 1.
  if (!InitCommonControlsEx(&classes)) return 1;
  // For example, i = 1 gives RGB(16, 239, 128) and i = 15 gives RGB(240, 15, 128).
  for (int i = 0; i < 16; ++i) g_custom_colours[i] = RGB(i * 16, 255 - i * 16, 128);
  return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_GALLERY), nullptr, GalleryProc, 0));
}
