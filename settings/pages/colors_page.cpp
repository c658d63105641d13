// The Colors page: the views' colours, one row at a time, typed as an HTML
// code or chosen in the colour chooser. Every change lands in the colour
// table at once; the sample shows the edited colour while a row is selected.
#include <windows.h>
#include <commdlg.h>

#include <ALTools.h>

#include "binding.h"
#include "page_host.h"
#include "question.h"
#include "resource.h"
#include "settings.h"

#define CODE_CAPACITY 10  // "#RRGGBB" and room for a longer typed text's first nine characters

static void StoreEditedColor() {
  if (SelectedColorRow != -1) ColorTable[SelectedColorRow].Color = EditedColor;
}

static void RepaintSample(HWND page) { InvalidateRect(GetDlgItem(page, IDC_COLORS_SAMPLE), NULL, FALSE); }

// Setting the field's text runs its change handling before this returns.
static void ShowColor(HWND page, COLORREF color) {
  WCHAR code[CODE_CAPACITY];
  ColorRefToHTML(color, code, CODE_CAPACITY);
  SetDlgItemTextW(page, IDC_COLORS_CODE, code);
}

static void ForgetRow(HWND page) {
  SelectedColorRow = -1;
  SetDlgItemTextW(page, IDC_COLORS_CODE, L"");
}

static void InitColors(HWND page) {
  HWND list = GetDlgItem(page, IDC_COLORS_LIST);
  for (int row = 0; row < COLOR_COUNT; ++row) AddListEntry(list, ColorTable[row].Label, row);
}

// A valid code becomes the edited colour; anything else changes nothing.
static void OnCode(HWND page, WORD code) {
  if (code != EN_CHANGE) return;
  WCHAR text[CODE_CAPACITY];
  GetDlgItemTextW(page, IDC_COLORS_CODE, text, CODE_CAPACITY);
  COLORREF parsed = 0;
  if (HTMLToColorRef(text, parsed)) {
    EditedColor = parsed;
    RepaintSample(page);
  }
  StoreEditedColor();
}

static void OnList(HWND page, WORD code) {
  if (code == LBN_SELCHANGE) {
    StoreEditedColor();
    int selected = (int)SendDlgItemMessageW(page, IDC_COLORS_LIST, LB_GETCURSEL, 0, 0);
    if (selected < 0) {
      ForgetRow(page);
    } else {
      SelectedColorRow = selected;
      EditedColor = ColorTable[selected].Color;
      ShowColor(page, EditedColor);
    }
  } else if (code == LBN_SELCANCEL) {
    ForgetRow(page);
  }
  RepaintSample(page);
}

static void OnReset(HWND page, WORD code) {
  if (code != BN_CLICKED || !AskYesNo(page, IDS_RESET_COLORS)) return;
  ResetColorTable();
  if (SelectedColorRow != -1) {
    EditedColor = ColorTable[SelectedColorRow].Color;
    ShowColor(page, EditedColor);
  }
}

// The chooser starts at the edited colour and offers it as the first custom
// colour; the custom colours it leaves are offered again for the whole run.
static void OnChoose(HWND page, WORD code) {
  if (code != BN_CLICKED || SelectedColorRow == -1) return;
  CustomColors[0] = EditedColor;
  CHOOSECOLORW choose = {};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = page;
  choose.hInstance = (HWND)Instance;
  choose.rgbResult = EditedColor;
  choose.lpCustColors = CustomColors;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (ChooseColorW(&choose)) ShowColor(page, choose.rgbResult);
  StoreEditedColor();
}

static const COMMAND_BINDING Commands[] = {
    {IDC_COLORS_LIST, OnList},
    {IDC_COLORS_CODE, OnCode},
    {IDC_COLORS_RESET, OnReset},
    {IDC_COLORS_CHOOSE, OnChoose},
};

const PAGE_BINDING ColorsPage = {{}, InitColors, NULL, Commands, {}};
