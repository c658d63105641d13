// Moving between pages: the buttons on show per page and mode, pages made on
// first showing and kept as the user left them.
#include <windows.h>
#include <aygshell.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "page_table.h"
#include "resource.h"
#include "support/device_fixture.h"
#include "user/input.h"
#include "wizard.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

using Navigation = DeviceTest;

// One stop of a walk. The command is sent first, then the page and the Back/Next buttons are
// checked.
struct Place {
  WORD command;  // 0: the state at start
  int page;      // on show afterwards
  bool back;     // "< Back" on show
  bool next;     // "Next >" on show
};

// Walks past both ends of wizard mode's seven pages.
const Place kWizardWalk[] = {
    {0, 0, false, true},         {IDM_NEXT, 1, true, true},  {IDM_NEXT, 2, true, true},
    {IDM_NEXT, 3, true, true},   {IDM_NEXT, 4, true, true},  {IDM_NEXT, 5, true, true},
    {IDM_NEXT, 6, true, false},  {IDM_NEXT, 6, true, false}, {IDM_BACK, 5, true, true},
    {IDM_BACK, 4, true, true},   {IDM_BACK, 3, true, true},  {IDM_BACK, 2, true, true},
    {IDM_BACK, 1, true, true},   {IDM_BACK, 0, false, true}, {IDM_BACK, 0, false, true},
};

TEST_F(Navigation, WizardModeStepsThroughSevenPagesWithBackAndNext) {
  std::vector<Step> steps;
  for (const Place& place : kWizardWalk) {
    // `place` is captured by value because the step runs later, from the wizard's own loop, after
    // this loop has finished.
    steps.push_back([place] {
      if (place.command) Command(place.command);
      SCOPED_TRACE(::testing::Message() << "after command " << place.command << ", page " << place.page);
      EXPECT_EQ(CurrentPage, place.page);
      // PageOnShow gives -1 when no page is visible or more than one is, so this also proves that
      // only one page shows.
      EXPECT_EQ(PageOnShow(), place.page);
      EXPECT_EQ(ButtonShown(IDM_BACK), place.back);
      EXPECT_EQ(ButtonShown(IDM_NEXT), place.next);
      // In wizard mode there is never a Pages button or a tab row, and Finish and Cancel are
      // always on show.
      EXPECT_FALSE(ButtonShown(IDM_PAGES));
      EXPECT_TRUE(ButtonShown(IDM_FINISH));
      EXPECT_TRUE(ButtonShown(IDCANCEL));
      EXPECT_EQ(TabControl, nullptr);
    });
  }
  steps.push_back([] {
    // The walk has shown every page, so all seven now exist.
    EXPECT_EQ(CreatedPages(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    Command(IDM_PAGE_FIRST + PAGE_COLORS);  // no "Pages" menu in wizard mode: nothing happens
    // The walk ended on page 0 and the page command is ignored, so the page is still 0.
    EXPECT_EQ(CurrentPage, 0);
    Command(IDCANCEL);
  });
  EXPECT_EQ(RunWizard(L"", steps), 0);
}

TEST_F(Navigation, PagesAreMadeOnFirstShowingOnly) {
  EXPECT_EQ(RunWizard(L"", {[] {
                              EXPECT_EQ(CreatedPages(), std::set<int>{0});
                              Command(IDM_NEXT);
                              Command(IDM_NEXT);
                              EXPECT_EQ(CreatedPages(), (std::set<int>{0, 1, 2}));
                              // Page 1 now exists. Going back to it must reuse this window and not
                              // make a new one.
                              HWND second = PageTable[1].window;
                              Command(IDM_BACK);
                              EXPECT_EQ(PageTable[1].window, second);
                              Command(IDCANCEL);
                            }}),
            0);
}

// A tap in the tab row, through the stylus.
void TapTabRow(POINT point) {
  // The point is in the tab control's client coordinates. The stylus needs screen coordinates.
  ClientToScreen(TabControl, &point);
  user::StylusDown(point);
  user::StylusUp(point);
}

// A tap on a tab, after scrolling the row with its right arrow until the tab
// is on show, as a user would.
void TapTab(int index) {
  RECT row, item;
  GetClientRect(TabControl, &row);
  // The loop is bounded by PAGE_TOTAL scrolls, so it ends even if the tab never comes into view.
  // It stops as soon as the centre of the tab's rectangle hit-tests to the tab itself.
  for (int scrolls = 0; scrolls < PAGE_TOTAL; ++scrolls) {
    SendMessageW(TabControl, TCM_GETITEMRECT, index, (LPARAM)&item);
    TCHITTESTINFO hit = {{(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 0};
    if (SendMessageW(TabControl, TCM_HITTEST, 0, (LPARAM)&hit) == index) break;
    // Taps 4 pixels inside the row's right end, at the tab's height, and then drains the queue so
    // that the scroll has happened before the next measurement.
    TapTabRow({row.right - 4, hit.pt.y});
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Uses the rectangle from the last measurement, which is the one that hit-tested to the tab.
  TapTabRow({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void PressTab(bool back) {
  // Shift is held around the Tab press for a backward step.
  if (back) user::KeyDown(VK_SHIFT);
  user::KeyDown(VK_TAB);
  user::KeyUp(VK_TAB);
  if (back) user::KeyUp(VK_SHIFT);
}

// Tab walks the page's controls and on to the tab row, then round again;
// Shift+Tab walks back.
TEST_F(Navigation, TabWalksThePageAndTheTabRow) {
  // This is the expected focus after each Tab press, starting from the area code, with 0 for the
  // tab row. The last entry shows the walk wrapping round from the tab row to the page's first
  // control.
  const int walk[] = {IDC_DIALING_COUNTRY_CODE,       IDC_DIALING_INTERNATIONAL, IDC_DIALING_LONG_DISTANCE,
                      IDC_DIALING_PREFIX,             IDC_DIALING_FORCE_AREA_CODE, IDC_DIALING_ALLOW,
                      0 /* the tab row */,           IDC_DIALING_AREA_CODE};
  // The tab row has no dialog ID of its own, so it is reported as 0.
  const auto focused = [] {
    HWND focus = GetFocus();
    return focus == TabControl ? 0 : GetDlgCtrlID(focus);
  };
  // Pressing Tab from the area code should land on the country code, the first entry of the walk.
  std::vector<Step> steps = {[] {
    Command(IDM_PAGE_FIRST + PAGE_DIALING);
    SetFocus(GetDlgItem(PageTable[PAGE_DIALING].window, IDC_DIALING_AREA_CODE));
    PressTab(false);
  }};
  for (int id : walk) {
    steps.push_back([id, focused] {
      EXPECT_EQ(focused(), id);
      // On the area code, which means the walk has come round again, Shift+Tab is pressed so that
      // focus goes back to the tab row.
      PressTab(id == IDC_DIALING_AREA_CODE);
    });
  }
  steps.push_back([focused] {
    EXPECT_EQ(focused(), 0);
    // Shift+Tab from the tab row goes back to the page's last control before the row.
    PressTab(true);
  });
  steps.push_back([focused] {
    EXPECT_EQ(focused(), IDC_DIALING_ALLOW);
    Command(IDCANCEL);
  });
  // A command line of one blank starts tabbed mode, just as "tabbed" does. Only an empty command
  // line gives wizard mode.
  EXPECT_EQ(RunWizard(L" ", steps), 0);
}

TEST_F(Navigation, TabbedModeStartsOnCalendarWithTabsAndPagesMenu) {
  EXPECT_EQ(RunWizard(L" ", {[] {
                               EXPECT_FALSE(WizardMode);
                               EXPECT_FALSE(ButtonShown(IDM_BACK));
                               EXPECT_FALSE(ButtonShown(IDM_NEXT));
                               EXPECT_TRUE(ButtonShown(IDM_PAGES));
                               EXPECT_TRUE(ButtonShown(IDM_FINISH));
                               EXPECT_TRUE(ButtonShown(IDCANCEL));
                               // Tab 0 is the calendar, and it starts out selected.
                               EXPECT_EQ(SendMessageW(TabControl, TCM_GETCURSEL, 0, 0), 0);
                               EXPECT_EQ(SendMessageW(TabControl, TCM_GETITEMCOUNT, 0, 0), PAGE_TOTAL);
                               EXPECT_EQ(PageOnShow(), PAGE_CALENDAR);
                               // At start only the calendar page is made. Every other page waits
                               // until it is first chosen.
                               EXPECT_EQ(CreatedPages(), std::set<int>{PAGE_CALENDAR});
                               Command(IDCANCEL);
                             }}),
            0);
}

// Labels in page-index order. Menu position i + 1 must show label i.
const wchar_t* const kLabels[PAGE_TOTAL] = {L"Calendar", L"Tasks",  L"Contacts", L"Dialing",       L"Notes",
                                            L"Globals",  L"General", L"Fonts",   L"Paging",        L"Tabs",
                                            L"Contact Order", L"Colors", L"Miscellaneous"};

TEST_F(Navigation, PagesMenuHoldsChooseDirectlyGreyedAndThirteenLabels) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    // The Pages submenu is looked up through the menu bar by its
                                    // button's command.
                                    HMENU pages = (HMENU)SendMessageW(MenuBar, SHCMBM_GETSUBMENU, 0, IDM_PAGES);
                                    // Position 0 is the greyed Choose Directly item, followed by
                                    // one item for each page.
                                    ASSERT_EQ(GetMenuItemCount(pages), 1 + PAGE_TOTAL);
                                    EXPECT_EQ(GetMenuItemID(pages, 0), (UINT)IDM_CHOOSE_DIRECTLY);
                                    EXPECT_TRUE(GetMenuState(pages, 0, MF_BYPOSITION) & MF_GRAYED);
                                    for (int i = 0; i < PAGE_TOTAL; ++i) {
                                      wchar_t text[100] = {};
                                      GetMenuStringW(pages, i + 1, text, 100, MF_BYPOSITION);
                                      EXPECT_STREQ(text, kLabels[i]);
                                      EXPECT_EQ(GetMenuItemID(pages, i + 1), (UINT)(IDM_PAGE_FIRST + i));
                                      EXPECT_FALSE(GetMenuState(pages, i + 1, MF_BYPOSITION) & MF_GRAYED);
                                    }
                                    Command(IDCANCEL);
                                  }}),
            0);
}

TEST_F(Navigation, TabsCreatePagesAsTheyAreChosen) {
  // Each tap is a step of its own. The wizard's loop handles the tab change before the next step
  // checks it.
  EXPECT_EQ(RunWizard(L"tabbed", {[] { TapTab(PAGE_GENERAL); },
                                  [] {
                                    EXPECT_EQ(CurrentPage, PAGE_GENERAL);
                                    EXPECT_EQ(PageOnShow(), PAGE_GENERAL);
                                    EXPECT_EQ(CreatedPages(), (std::set<int>{PAGE_CALENDAR, PAGE_GENERAL}));
                                    TapTab(PAGE_MISC);
                                  },
                                  [] {
                                    EXPECT_EQ(PageOnShow(), PAGE_MISC);
                                    EXPECT_EQ(CreatedPages(),
                                              (std::set<int>{PAGE_CALENDAR, PAGE_GENERAL, PAGE_MISC}));
                                    Command(IDCANCEL);
                                  }}),
            0);
}

TEST_F(Navigation, PagesMenuChoosesThroughTheTabRow) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    HWND calendar = PageTable[PAGE_CALENDAR].window;
                                    // The page on show, chosen again: hidden and shown, nothing made.
                                    Command(IDM_PAGE_FIRST + PAGE_CALENDAR);
                                    EXPECT_EQ(CreatedPages(), std::set<int>{PAGE_CALENDAR});
                                    EXPECT_EQ(PageTable[PAGE_CALENDAR].window, calendar);
                                    EXPECT_EQ(PageOnShow(), PAGE_CALENDAR);

                                    // Choosing from the menu also moves the tab row's selection,
                                    // so both stay in step.
                                    Command(IDM_PAGE_FIRST + PAGE_CONTACTORDER);
                                    EXPECT_EQ(SendMessageW(TabControl, TCM_GETCURSEL, 0, 0), PAGE_CONTACTORDER);
                                    EXPECT_EQ(PageOnShow(), PAGE_CONTACTORDER);
                                    EXPECT_EQ(CreatedPages(), (std::set<int>{PAGE_CALENDAR, PAGE_CONTACTORDER}));
                                    Command(IDCANCEL);
                                  }}),
            0);
}

TEST_F(Navigation, APageKeepsWhatTheUserDidToIt) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_GENERAL);
                                    HWND general = PageTable[PAGE_GENERAL].window;
                                    // The changes go straight to the controls. Only keeping the
                                    // page window, not remaking it, lets them survive the switch.
                                    SendDlgItemMessageW(general, IDC_GENERAL_REMINDER, CB_SETCURSEL, 4, 0);
                                    CheckDlgButton(general, IDC_GENERAL_SUMMARY_TASKS, BST_UNCHECKED);
                                    CheckDlgButton(general, IDC_GENERAL_SUMMARY_CONTACTS, BST_CHECKED);
                                    Command(IDM_PAGE_FIRST + PAGE_TASKS);
                                    Command(IDM_PAGE_FIRST + PAGE_GENERAL);
                                    EXPECT_EQ(PageTable[PAGE_GENERAL].window, general);
                                    EXPECT_EQ(SendDlgItemMessageW(general, IDC_GENERAL_REMINDER, CB_GETCURSEL, 0, 0),
                                              4);
                                    EXPECT_EQ(IsDlgButtonChecked(general, IDC_GENERAL_SUMMARY_TASKS),
                                              (UINT)BST_UNCHECKED);
                                    EXPECT_EQ(IsDlgButtonChecked(general, IDC_GENERAL_SUMMARY_CONTACTS),
                                              (UINT)BST_CHECKED);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

}  // namespace
}  // namespace pocket::testing
