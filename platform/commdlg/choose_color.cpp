// ChooseColorW: the platform's modal colour chooser. A palette of basic
// colours, the sixteen custom colours of the caller, and (opened fully) red,
// green and blue fields with a preview and a button that stores the colour
// as a custom one. OK hands the colour and the custom colours back; Cancel
// leaves the caller's record as it was. The answer is journalled
// ("choosecolor"), as a message box's is.
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "commdlg/color_controls.h"
#include "gdi/surface.h"
#include "kernel/journal.h"

namespace pocket::commdlg {
namespace {

// The caller's lpCustColors array is read and written with exactly this many entries, so when it
// is given it must hold at least sixteen COLORREFs.
constexpr int kCustomCount = 16;
// Initialise places the dialog just below a strip of this height at the top of the screen and
// gives it the rest of the screen.
constexpr int kTaskBarHeight = 26;

// The controls shown only when the chooser is opened fully.
constexpr int kFullOnly[] = {kPreview,   kRedLabel,    kRedEdit,   kRedUpDown,  kGreenLabel, kGreenEdit,
                             kGreenUpDown, kBlueLabel, kBlueEdit, kBlueUpDown, kAddButton};

// One entry per colour field; WriteFields and ReadField walk kChannels, so red, green and blue
// share one code path and differ only in their control ids and byte position.
struct Channel {
  int edit, updown;
  int shift;  // of the channel's byte in a COLORREF
};
// The shifts follow the RGB macro, which puts red in the low byte: RGB(1, 2, 3) is 0x030201, so
// green is (color >> 8) & 0xFF.
constexpr Channel kChannels[] = {
    {kRedEdit, kRedUpDown, 0},
    {kGreenEdit, kGreenUpDown, 8},
    {kBlueEdit, kBlueUpDown, 16},
};

// Layout in client pixels of the full-screen chooser (240 x 294).
struct Placement {
  int id;
  const wchar_t* class_name;
  const wchar_t* text;
  DWORD style;
  int x, y, width, height;
};

// Style shared by the controls shown in both the short and the full chooser.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// UDS_AUTOBUDDY takes the control created just before the up-down as its buddy, so each up-down
// must follow its edit in kLayout. UDS_ALIGNRIGHT then places it against that edit, which is why
// its own position is 0, 0. UDS_SETBUDDYINT makes it write its position into the edit as text.
constexpr DWORD kUpDownStyle =
    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
// CreateControls makes the controls in this order, which also sets their tab order. The full-only
// controls lack WS_VISIBLE, and ShowFull reveals them. The preview and the define button share the
// spot at 6, 186 because ShowFull shows only one of the two.
const Placement kLayout[] = {
    {kBasicLabel, L"STATIC", L"Basic colors:", kChild | SS_LEFT, 6, 4, 200, 14},
    {kBasicPalette, kPaletteClass, L"", kChild, 6, 20, 228, 106},
    {kCustomLabel, L"STATIC", L"Custom colors:", kChild | SS_LEFT, 6, 130, 200, 14},
    {kCustomPalette, kPaletteClass, L"", kChild, 6, 146, 228, 34},
    {kDefineButton, L"BUTTON", L"Define Custom Colors >>", kChild | WS_TABSTOP | BS_PUSHBUTTON, 6, 186, 180, 22},
    {kPreview, kPreviewClass, L"", WS_CHILD, 6, 186, 66, 64},
    {kRedLabel, L"STATIC", L"Red:", WS_CHILD | SS_LEFT, 82, 189, 50, 14},
    {kRedEdit, L"EDIT", L"", WS_CHILD | WS_BORDER | WS_TABSTOP | ES_NUMBER, 134, 186, 64, 20},
    {kRedUpDown, UPDOWN_CLASSW, L"", kUpDownStyle & ~WS_VISIBLE, 0, 0, 16, 20},
    {kGreenLabel, L"STATIC", L"Green:", WS_CHILD | SS_LEFT, 82, 211, 50, 14},
    {kGreenEdit, L"EDIT", L"", WS_CHILD | WS_BORDER | WS_TABSTOP | ES_NUMBER, 134, 208, 64, 20},
    {kGreenUpDown, UPDOWN_CLASSW, L"", kUpDownStyle & ~WS_VISIBLE, 0, 0, 16, 20},
    {kBlueLabel, L"STATIC", L"Blue:", WS_CHILD | SS_LEFT, 82, 233, 50, 14},
    {kBlueEdit, L"EDIT", L"", WS_CHILD | WS_BORDER | WS_TABSTOP | ES_NUMBER, 134, 230, 64, 20},
    {kBlueUpDown, UPDOWN_CLASSW, L"", kUpDownStyle & ~WS_VISIBLE, 0, 0, 16, 20},
    {kAddButton, L"BUTTON", L"Add to Custom", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 6, 266, 110, 22},
    {IDOK, L"BUTTON", L"OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 124, 266, 52, 22},
    {IDCANCEL, L"BUTTON", L"Cancel", kChild | WS_TABSTOP | BS_PUSHBUTTON, 182, 266, 52, 22},
};

// Five rows of eight hues from pale to dark, then a row of greys.
std::array<COLORREF, 48> BasicColors() {
  // Lower saturation gives the pale rows, and lower value gives the dark ones.
  constexpr double kSaturation[] = {0.3, 0.6, 1.0, 1.0, 1.0};
  constexpr double kValue[] = {1.0, 1.0, 1.0, 0.7, 0.4};
  std::array<COLORREF, 48> colors{};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      // Hue is counted in 60-degree sectors. The eight columns lie 45 degrees apart, giving 0,
      // 0.75, 1.5 … 5.25, and the integer part picks the sector in the switch below.
      const double hue = column * 45.0 / 60.0;
      const double s = kSaturation[row], v = kValue[row];
      const double chroma = v * s;
      // For column 2 of row 2: hue 1.5, chroma 1, x = 1 − |1.5 − 1| = 0.5, and sector 1 gives r =
      // 0.5 and g = 1. With m = 0 this yields RGB(128, 255, 0), since lround turns 127.5 into 128.
      const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
      double r = 0, g = 0, b = 0;
      switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
      }
      // m lifts all three components so that the largest of them reaches v.
      const double m = v - chroma;
      auto byte = [m](double c) { return static_cast<BYTE>(std::lround((c + m) * 255)); };
      colors[row * kPaletteColumns + column] = RGB(byte(r), byte(g), byte(b));
    }
  }
  for (int column = 0; column < kPaletteColumns; ++column) {
    // Evenly spaced greys from black to white: column 1 gives 36 and column 7 gives 255.
    const BYTE level = static_cast<BYTE>(column * 255 / (kPaletteColumns - 1));
    colors[5 * kPaletteColumns + column] = RGB(level, level, level);
  }
  return colors;
}

// Lives on ChooseColorW's stack for the whole modal run; the dialog reaches it through DWLP_USER.
// The basic and custom arrays are handed to the palettes with kSetColors, which copy them, so
// after a change the arrays must be sent again.
struct Chooser {
  CHOOSECOLORW* request = nullptr;
  std::array<COLORREF, 48> basic = BasicColors();
  std::array<COLORREF, kCustomCount> custom{};
  COLORREF color = RGB(0, 0, 0);
  // Slot that AddCustom fills when the custom palette has no selection; it wraps after the last
  // slot.
  int next_custom = 0;
  bool writing_fields = false;  // our own writes to the fields are not the user's
};

// Returns null for messages that arrive before WM_INITDIALOG stores the pointer.
Chooser* ChooserOf(HWND dialog) { return reinterpret_cast<Chooser*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// The define button is hidden once the full chooser is open, since there is nothing left for it to
// open.
void ShowFull(HWND dialog, bool full) {
  for (int id : kFullOnly) ShowWindow(GetDlgItem(dialog, id), full ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kDefineButton), full ? SW_HIDE : SW_SHOW);
}

void WriteFields(HWND dialog, Chooser& chooser) {
  // Each UDM_SETPOS32 below makes the up-down rewrite its edit's text. That raises EN_CHANGE,
  // which Command passes to ReadField. The flag makes those calls return at once instead of
  // treating the write as typing and reselecting palette cells partway through.
  chooser.writing_fields = true;
  for (const Channel& channel : kChannels) {
    // Setting the up-down rather than the edit keeps the arrow position and the text in step.
    SendDlgItemMessageW(dialog, channel.updown, UDM_SETPOS32, 0, (chooser.color >> channel.shift) & 0xFF);
  }
  chooser.writing_fields = false;
  // The preview is updated once, after all three fields are written.
  SendDlgItemMessageW(dialog, kPreview, kSetPreviewColor, chooser.color, 0);
}

// The palette cell that holds the colour, if any, is shown selected.
void SelectMatchingCell(HWND dialog, const Chooser& chooser) {
  const auto found = std::find(chooser.basic.begin(), chooser.basic.end(), chooser.color);
  // Only the basic palette is searched, and the first equal cell wins. When nothing matches, −1
  // cast to WPARAM tells the palette to clear its selection.
  const int index = found == chooser.basic.end() ? -1 : static_cast<int>(found - chooser.basic.begin());
  SendDlgItemMessageW(dialog, kBasicPalette, kSetSelection, static_cast<WPARAM>(index), 0);
}

// The palette selections are left alone here; each caller adjusts them as its case needs.
void SetColor(HWND dialog, Chooser& chooser, COLORREF color) {
  chooser.color = color;
  WriteFields(dialog, chooser);
}

void ReadField(HWND dialog, Chooser& chooser, const Channel& channel) {
  if (chooser.writing_fields) return;
  // GetDlgItemInt gives 0 for an empty field. The edit accepts up to three digits, so typing 300
  // is clamped to 255.
  const UINT value = std::min(255u, GetDlgItemInt(dialog, channel.edit, nullptr, FALSE));
  // Only this channel's byte is replaced. With blue at 16 and a value of 0x40, 0x00FF8000 becomes
  // 0x00408000.
  chooser.color = (chooser.color & ~(0xFFu << channel.shift)) | (value << channel.shift);
  SendDlgItemMessageW(dialog, kPreview, kSetPreviewColor, chooser.color, 0);
  SelectMatchingCell(dialog, chooser);
}

void CreateControls(HWND dialog) {
  // The dialog gets its Tahoma font from DS_SETFONT in the template. Controls made with
  // CreateWindowExW do not get that font on their own, so each control is given it here.
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  for (const Placement& placement : kLayout) {
    HWND control = CreateWindowExW(0, placement.class_name, placement.text, placement.style, placement.x,
                                   placement.y, placement.width, placement.height, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(placement.id)), nullptr, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  for (const Channel& channel : kChannels) {
    // Three digits hold 0 to 255. Larger typed values are clamped in ReadField.
    SendDlgItemMessageW(dialog, channel.edit, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessageW(dialog, channel.updown, UDM_SETRANGE32, 0, 255);
  }
}

void Initialise(HWND dialog, Chooser& chooser) {
  // The template carries no position or size, so the dialog is placed here before the controls are
  // made.
  SetWindowPos(dialog, nullptr, 0, kTaskBarHeight, gdi::kScreenWidth, gdi::kScreenHeight - kTaskBarHeight,
               SWP_NOZORDER);
  CreateControls(dialog);
  const CHOOSECOLORW& request = *chooser.request;
  // When lpCustColors is null, the custom cells stay black and nothing is written back on OK.
  if (request.lpCustColors) std::copy_n(request.lpCustColors, kCustomCount, chooser.custom.begin());
  SendDlgItemMessageW(dialog, kBasicPalette, kSetColors, chooser.basic.size(),
                      reinterpret_cast<LPARAM>(chooser.basic.data()));
  SendDlgItemMessageW(dialog, kCustomPalette, kSetColors, chooser.custom.size(),
                      reinterpret_cast<LPARAM>(chooser.custom.data()));
  // Selecting cell 0 means the first Add to Custom fills slot 0 unless the user picks another
  // cell.
  SendDlgItemMessageW(dialog, kCustomPalette, kSetSelection, 0, 0);
  ShowFull(dialog, request.Flags & CC_FULLOPEN);
  // With CC_PREVENTFULLOPEN the fields can still be shown through CC_FULLOPEN; only the button is
  // disabled.
  EnableWindow(GetDlgItem(dialog, kDefineButton), !(request.Flags & CC_PREVENTFULLOPEN));
  // The top byte of rgbResult is masked off so the colour compares equal to the palette's RGB
  // values in SelectMatchingCell.
  SetColor(dialog, chooser, (request.Flags & CC_RGBINIT) ? request.rgbResult & 0xFFFFFF : RGB(0, 0, 0));
  // This must come after SetColor, because the match is made against chooser.color.
  SelectMatchingCell(dialog, chooser);
}

// The current colour takes the selected custom cell; the next add fills the one after.
void AddCustom(HWND dialog, Chooser& chooser) {
  int slot = static_cast<int>(SendDlgItemMessageW(dialog, kCustomPalette, kGetSelection, 0, 0));
  // The selected cell is used when there is one; otherwise the slot after the previous add is
  // used.
  if (slot < 0) slot = chooser.next_custom;
  chooser.custom[slot] = chooser.color;
  // An add to slot 15 wraps next_custom to 0.
  chooser.next_custom = (slot + 1) % kCustomCount;
  SendDlgItemMessageW(dialog, kCustomPalette, kSetColors, chooser.custom.size(),
                      reinterpret_cast<LPARAM>(chooser.custom.data()));
  // The selection moves on so that repeated adds fill successive slots.
  SendDlgItemMessageW(dialog, kCustomPalette, kSetSelection, chooser.next_custom, 0);
}

// "#RRGGBB", as the journal writes colours.
std::string ColorCode(COLORREF color) {
  char code[8];
  // The eight-byte buffer holds the seven characters and the terminator; RGB(255, 128, 0) becomes
  // "#FF8000".
  std::snprintf(code, sizeof code, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  return code;
}

void Close(HWND dialog, Chooser& chooser, int result) {
  // The answer is recorded before the caller's record is written and the dialog ends, so cancels
  // are journalled too.
  journal::Record("choosecolor", result == IDOK ? nlohmann::json{{"answer", "ok"}, {"color", ColorCode(chooser.color)}}
                                                : nlohmann::json{{"answer", "cancel"}});
  if (result == IDOK) {
    CHOOSECOLORW& request = *chooser.request;
    if (request.lpCustColors) std::copy(chooser.custom.begin(), chooser.custom.end(), request.lpCustColors);
    // On Cancel neither rgbResult nor lpCustColors is touched.
    request.rgbResult = chooser.color;
  }
  // The id given here becomes DialogBoxIndirectParamW's return value, which ChooseColorW compares
  // with IDOK.
  EndDialog(dialog, result);
}

void Command(HWND dialog, Chooser& chooser, int id, int code) {
  switch (id) {
    case kBasicPalette:
    case kCustomPalette: {
      // Other notification codes from the palettes are ignored; the palette sends kPaletteSelected
      // only after it has updated its selection.
      if (code != kPaletteSelected) return;
      const int index = static_cast<int>(SendDlgItemMessageW(dialog, id, kGetSelection, 0, 0));
      if (index < 0) return;
      SetColor(dialog, chooser, id == kBasicPalette ? chooser.basic[index] : chooser.custom[index]);
      // A custom pick clears the basic selection, because SetColor does not reselect cells.
      if (id == kCustomPalette) SendDlgItemMessageW(dialog, kBasicPalette, kSetSelection, static_cast<WPARAM>(-1), 0);
      return;
    }
    case kDefineButton:
      if (code == BN_CLICKED) ShowFull(dialog, true);
      return;
    case kAddButton:
      if (code == BN_CLICKED) AddCustom(dialog, chooser);
      return;
    case IDOK:
    case IDCANCEL:
      // The button id doubles as the dialog result.
      Close(dialog, chooser, id);
      return;
  }
  // Reached only for ids not handled by the switch, which covers the three edits. Other edit
  // notifications are ignored.
  for (const Channel& channel : kChannels) {
    if (id == channel.edit && code == EN_CHANGE) ReadField(dialog, chooser, channel);
  }
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* chooser = reinterpret_cast<Chooser*>(lParam);
    // The pointer is stored before Initialise so that any message sent during control creation can
    // already find the state.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    Initialise(dialog, *chooser);
    return TRUE;
  }
  Chooser* chooser = ChooserOf(dialog);
  // Messages that arrive before WM_INITDIALOG get default handling.
  if (!chooser) return FALSE;
  if (message == WM_COMMAND) {
    Command(dialog, *chooser, LOWORD(wParam), HIWORD(wParam));
    // Every WM_COMMAND counts as handled, including ids that Command ignores.
    return TRUE;
  }
  return FALSE;
}

// An in-memory template: a pop-up without controls, titled; the controls are
// made at initialisation in screen pixels.
std::vector<WORD> DialogTemplate() {
  // The words follow DLGTEMPLATE order: style, extended style, control count, x, y, width and
  // height, then menu, class and title strings.
  std::vector<WORD> words;
  auto dword = [&words](DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
  };
  dword(WS_POPUP | WS_VISIBLE | DS_SETFONT);
  dword(0);             // extended style
  words.push_back(0);   // no controls in the template
  // A zero position and size are fine, because Initialise resizes the dialog with SetWindowPos.
  for (int i = 0; i < 4; ++i) words.push_back(0);  // placed when initialised
  words.push_back(0);   // no menu
  words.push_back(0);   // the standard dialog class
  for (wchar_t c : std::wstring_view(L"Color")) words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  // DS_SETFONT requires a point size and a typeface name after the title.
  words.push_back(8);   // font: 8 points
  for (wchar_t c : std::wstring_view(L"Tahoma")) words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  return words;
}

// Shared by ChooseColorW and CommDlgExtendedError; every call to ChooseColorW resets it first.
DWORD& LastError() {
  static DWORD error = 0;
  return error;
}

// Programs built for the handheld pass its 32-bit record size.
constexpr DWORD kHandheldRecordSize = 36;

}  // namespace
}  // namespace pocket::commdlg

BOOL ChooseColorW(LPCHOOSECOLORW request) {
  using namespace pocket::commdlg;
  LastError() = 0;
  // Both the native record size and the handheld one are accepted. A null record or any other size
  // fails with CDERR_STRUCTSIZE before any window is made.
  if (!request || (request->lStructSize != sizeof(CHOOSECOLORW) && request->lStructSize != kHandheldRecordSize)) {
    LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // Chooser's default members fill the basic colours and zero the custom cells before Initialise
  // copies the caller's colours.
  Chooser chooser;
  chooser.request = request;
  const std::vector<WORD> words = DialogTemplate();
  const INT_PTR result =
      DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), request->hwndOwner,
                              &ChooserProc, reinterpret_cast<LPARAM>(&chooser));
  // Cancel leaves the error at 0; only a dialog that failed to run sets one.
  if (result == -1) LastError() = CDERR_DIALOGFAILURE;
  // Cancel and a failed dialog both return FALSE; CommDlgExtendedError tells them apart.
  return result == IDOK;
}

// Returns the error from the most recent ChooseColorW call.
DWORD CommDlgExtendedError(void) { return pocket::commdlg::LastError(); }
