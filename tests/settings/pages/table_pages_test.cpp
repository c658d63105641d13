// The Colors and Miscellaneous pages seen from inside: which controls show
// the selected option, and the custom colours the chooser is offered from
// one opening to the next.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "commdlg/color_controls.h"
#include "page_host.h"
#include "page_table.h"
#include "resource.h"
#include "settings.h"
#include "support/device_fixture.h"
#include "support/stylus.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

constexpr int kTodayRow = 4, kDefaultTextRow = 5;  // colour rows
constexpr int kTaskMonitorRow = 0, kCacheSizeRow = 6;  // option rows
constexpr COLORREF kBlue = RGB(0, 0, 255);

HWND Page(int page) { return PageTable[page].window; }
HWND Chooser() { return FindWindowW(nullptr, L"Color"); }

// A row chosen in a page's list, as the list tells its page.
void Select(HWND page, int list, int row) {
  SendDlgItemMessageW(page, list, LB_SETCURSEL, row, 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, list));
}

// The custom palette: two rows of cells filling the control.
void TapCustomCell(int index) {
  HWND palette = GetDlgItem(Chooser(), commdlg::kCustomPalette);
  RECT client;
  GetClientRect(palette, &client);
  const int width = client.right / commdlg::kPaletteColumns, height = client.bottom / 2;
  TapAt(palette, {(index % commdlg::kPaletteColumns) * width + width / 2,
                  (index / commdlg::kPaletteColumns) * height + height / 2});
}

bool Shown(HWND page, int control) { return IsWindowVisible(GetDlgItem(page, control)) != FALSE; }

using ColorsPage = DeviceTest;

// A colour the user adds to the custom colours in one opening is there to
// pick in the next; the first custom colour is always the row's own.
TEST_F(ColorsPage, CustomColoursAreOfferedAgainInTheSameRun) {
  COLORREF todayColor = 0;
  EXPECT_EQ(RunWizard(L"tabbed",
                      {[&] {
                         Command(IDM_PAGE_FIRST + PAGE_COLORS);
                         Select(Page(PAGE_COLORS), IDC_COLORS_LIST, kTodayRow);
                         todayColor = ColorTable[kTodayRow].Color;
                         TapCentre(GetDlgItem(Page(PAGE_COLORS), IDC_COLORS_CHOOSE));
                       },
                       [] { TapCustomCell(1); },
                       [] {
                         SetDlgItemTextW(Chooser(), commdlg::kRedEdit, L"0");
                         SetDlgItemTextW(Chooser(), commdlg::kGreenEdit, L"0");
                         SetDlgItemTextW(Chooser(), commdlg::kBlueEdit, L"255");
                         TapCentre(GetDlgItem(Chooser(), commdlg::kAddButton));
                       },
                       [] { PostMessageW(Chooser(), WM_COMMAND, IDOK, 0); },
                       [&] {
                         EXPECT_EQ(ColorTable[kTodayRow].Color, kBlue);
                         EXPECT_EQ(CustomColors[0], todayColor);
                         EXPECT_EQ(CustomColors[1], kBlue);
                         Select(Page(PAGE_COLORS), IDC_COLORS_LIST, kDefaultTextRow);
                         TapCentre(GetDlgItem(Page(PAGE_COLORS), IDC_COLORS_CHOOSE));
                       },
                       [] { TapCustomCell(1); },
                       [] { PostMessageW(Chooser(), WM_COMMAND, IDOK, 0); },
                       [] {
                         EXPECT_EQ(ColorTable[kDefaultTextRow].Color, kBlue);
                         Command(IDCANCEL);
                       }}),
            0);
}

// A typed code without a row becomes the edited colour and nothing else.
TEST_F(ColorsPage, ACodeTypedWithoutARowChangesNoRow) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_COLORS);
                                    COLORREF before[COLOR_COUNT];
                                    for (int row = 0; row < COLOR_COUNT; ++row) before[row] = ColorTable[row].Color;
                                    SetDlgItemTextW(Page(PAGE_COLORS), IDC_COLORS_CODE, L"#FF0000");
                                    EXPECT_EQ(SelectedColorRow, -1);
                                    EXPECT_EQ(EditedColor, RGB(255, 0, 0));
                                    for (int row = 0; row < COLOR_COUNT; ++row)
                                      EXPECT_EQ(ColorTable[row].Color, before[row]) << row;
                                    Command(IDCANCEL);
                                  }}),
            0);
}

using MiscPage = DeviceTest;

// An on/off option shows "Enabled" in place of the number controls; the box
// changes the option at once, and after a reset it shows the default.
TEST_F(MiscPage, EnabledStandsForTheNumberControlsOfAnOnOffOption) {
  const int numberControls[] = {IDC_MISC_VALUE_LABEL, IDC_MISC_VALUE, IDC_MISC_VALUE_SPIN};
  EXPECT_EQ(RunWizard(L"tabbed",
                      {[&] {
                         Command(IDM_PAGE_FIRST + PAGE_MISC);
                         HWND page = Page(PAGE_MISC);
                         Select(page, IDC_MISC_LIST, kTaskMonitorRow);
                         for (int control : numberControls) EXPECT_FALSE(Shown(page, control)) << control;
                         EXPECT_TRUE(Shown(page, IDC_MISC_ENABLED));
                         EXPECT_EQ(IsDlgButtonChecked(page, IDC_MISC_ENABLED), BST_CHECKED);
                         TapCentre(GetDlgItem(page, IDC_MISC_ENABLED));
                       },
                       [] {
                         EXPECT_EQ(IsDlgButtonChecked(Page(PAGE_MISC), IDC_MISC_ENABLED), BST_UNCHECKED);
                         EXPECT_EQ(MiscOptionTable[kTaskMonitorRow].Value, 0u);
                         TapCentre(GetDlgItem(Page(PAGE_MISC), IDC_MISC_RESET));
                       },
                       [] { PostMessageW(FindWindowW(L"HHMessageBox", nullptr), WM_COMMAND, IDYES, 0); },
                       [&] {
                         HWND page = Page(PAGE_MISC);
                         EXPECT_EQ(IsDlgButtonChecked(page, IDC_MISC_ENABLED), BST_CHECKED);
                         EXPECT_EQ(MiscOptionTable[kTaskMonitorRow].Value, 1u);
                         Select(page, IDC_MISC_LIST, kCacheSizeRow);
                         for (int control : numberControls) EXPECT_TRUE(Shown(page, control)) << control;
                         EXPECT_FALSE(Shown(page, IDC_MISC_ENABLED));
                         EXPECT_EQ(GetDlgItemInt(page, IDC_MISC_VALUE, nullptr, TRUE), 72u);
                         Command(IDCANCEL);
                       }}),
            0);
}

}  // namespace
}  // namespace pocket::testing
