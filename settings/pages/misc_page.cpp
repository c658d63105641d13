// The Miscellaneous page: the further options in one list, each switched with
// "Enabled" or typed and stepped as a number. Every change lands in the
// options table at once.
#include <windows.h>

#include "binding.h"
#include "question.h"
#include "resource.h"
#include "settings.h"

static int SelectedOption = -1;
static int EditedValue = 0;  // the number last taken from the field or "Enabled"

static const int NumberControls[] = {IDC_MISC_VALUE_LABEL, IDC_MISC_VALUE, IDC_MISC_VALUE_SPIN};

static void TakeNumber(int number) {
  EditedValue = number;
  if (SelectedOption != -1) MiscOptionTable[SelectedOption].Value = (DWORD)number;
}

// In the control that shows the selected option.
static void ShowValue(HWND page) {
  if (MiscOptionTable[SelectedOption].IsBoolean)
    CheckDlgButton(page, IDC_MISC_ENABLED, EditedValue ? BST_CHECKED : BST_UNCHECKED);
  else
    SetDlgItemInt(page, IDC_MISC_VALUE, EditedValue, TRUE);
}

static void ShowOption(HWND page) {
  bool onOff = MiscOptionTable[SelectedOption].IsBoolean;
  ShowValue(page);
  for (int control : NumberControls) ShowWindow(GetDlgItem(page, control), onOff ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(page, IDC_MISC_ENABLED), onOff ? SW_SHOW : SW_HIDE);
}

static void ForgetOption(HWND page) {
  SelectedOption = -1;
  SetDlgItemTextW(page, IDC_MISC_VALUE, L"");
}

static void InitMisc(HWND page) {
  HWND list = GetDlgItem(page, IDC_MISC_LIST);
  for (int row = 0; row < MISC_OPTION_COUNT; ++row) AddListEntry(list, MiscOptionTable[row].Label, row);
}

// Typed, stepped or set by the page; empty or not a number counts as 0.
static void OnValue(HWND page, WORD code) {
  if (code != EN_CHANGE) return;
  BOOL number = FALSE;
  int value = (int)GetDlgItemInt(page, IDC_MISC_VALUE, &number, TRUE);
  TakeNumber(number ? value : 0);
}

static void OnEnabled(HWND page, WORD code) {
  if (code == BN_CLICKED) TakeNumber(IsDlgButtonChecked(page, IDC_MISC_ENABLED) == BST_CHECKED ? 1 : 0);
}

static void OnList(HWND page, WORD code) {
  if (code == LBN_SELCANCEL) {
    ForgetOption(page);
    return;
  }
  if (code != LBN_SELCHANGE) return;
  if (SelectedOption != -1) MiscOptionTable[SelectedOption].Value = (DWORD)EditedValue;
  int selected = (int)SendDlgItemMessageW(page, IDC_MISC_LIST, LB_GETCURSEL, 0, 0);
  if (selected < 0) {
    ForgetOption(page);
    return;
  }
  SelectedOption = selected;
  EditedValue = (int)MiscOptionTable[selected].Value;
  ShowOption(page);
}

static void OnReset(HWND page, WORD code) {
  if (code != BN_CLICKED || !AskYesNo(page, IDS_RESET_MISC)) return;
  ResetMiscOptionTable();
  if (SelectedOption == -1) return;
  EditedValue = (int)MiscOptionTable[SelectedOption].Value;
  ShowValue(page);
}

static const COMMAND_BINDING Commands[] = {
    {IDC_MISC_VALUE, OnValue},
    {IDC_MISC_LIST, OnList},
    {IDC_MISC_RESET, OnReset},
    {IDC_MISC_ENABLED, OnEnabled},
};

const PAGE_BINDING MiscPage = {{}, InitMisc, NULL, Commands, {}};
