// What the option pages show for stored settings, seen from inside the
// wizard: each control as a user reads it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "page_table.h"
#include "resource.h"
#include "support/device_fixture.h"
#include "support/named_cases.h"
#include "wizard_run.h"

namespace pocket::testing {
namespace {

// Writes one registry value under the current user, starts the tabbed settings wizard, and from
// inside it reads controls back the way a user would see them. Store puts a number or a string in
// place before RunWizard runs. The callback given to RunWizard switches pages with Command, finds
// controls through PageTable and GetDlgItem, checks them, and leaves with IDCANCEL. The
// table-driven test checks one control per case. The other tests check the page procedure's
// defaults, the width of the font size fields, the custom search delay entry and the day view list
// at midnight.
constexpr const wchar_t* kMain = L"Software\\Velmor\\Almanor4";
// These are subkeys of kMain, one for each settings area; the contacts subkey is written out in
// full in its case below.
constexpr const wchar_t* kCav = L"Software\\Velmor\\Almanor4\\CAV";
constexpr const wchar_t* kTv = L"Software\\Velmor\\Almanor4\\TV";
constexpr const wchar_t* kAv = L"Software\\Velmor\\Almanor4\\AV";
constexpr const wchar_t* kColors = L"Software\\Velmor\\Almanor4\\Colors";

// Creates the key if it is missing. If that fails, ASSERT_EQ returns from this helper and the
// value is not written, but the calling test goes on.
void Store(const wchar_t* key, const wchar_t* name, DWORD number) {
  HKEY opened;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, 0, nullptr, &opened, nullptr), ERROR_SUCCESS);
  RegSetValueExW(opened, name, 0, REG_DWORD, (const BYTE*)&number, sizeof(number));
  RegCloseKey(opened);
}

void Store(const wchar_t* key, const wchar_t* name, const wchar_t* text) {
  HKEY opened;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, 0, nullptr, &opened, nullptr), ERROR_SUCCESS);
  // The byte count includes the terminating null: for L"Nonesuch" it is (8 + 1) × 2 = 18 bytes.
  RegSetValueExW(opened, name, 0, REG_SZ, (const BYTE*)text, (DWORD)((wcslen(text) + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
}

// A control as a user reads it: a list's selected entry ("" for none), a
// field's text, a button "on" or "off", a slider's position.
std::wstring Shown(HWND control) {
  wchar_t kind[64] = {};
  // The window class decides how the control is read; 64 characters hold any of the class names
  // compared below.
  GetClassNameW(control, kind, 64);
  const std::wstring name = kind;
  if (name == L"ComboBox") {
    // CB_GETCURSEL gives CB_ERR, which is negative, when no entry is selected; this is how a
    // stored value outside a list reads as "".
    int selected = (int)SendMessageW(control, CB_GETCURSEL, 0, 0);
    if (selected < 0) return L"";
    wchar_t text[256] = {};
    SendMessageW(control, CB_GETLBTEXT, selected, (LPARAM)text);
    return text;
  }
  // Check boxes and radio buttons share the Button class; any state other than BST_CHECKED,
  // including indeterminate, reads as "off".
  if (name == L"Button") return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"on" : L"off";
  // A trackbar reads as its position in decimal: a stored volume of 1000 shows as "3", and the
  // default full volume as "255".
  if (name == TRACKBAR_CLASSW) return std::to_wstring(SendMessageW(control, TBM_GETPOS, 0, 0));
  // Edit fields and any other class fall back to the window text, cut to 255 characters.
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  return text;
}

// One control to read after a single stored value. key, value and number or text say what to store
// before the wizard starts, page and control say where to look, and shown is the expected result
// of Shown.
struct ShownCase {
  const char* name;
  const wchar_t* key;  // none: the defaults of a new device
  const wchar_t* value;
  DWORD number;
  const wchar_t* text;  // stored as a string instead of `number`
  // Used both as an offset from IDM_PAGE_FIRST to open the page and as the index into PageTable
  // for the page's window.
  int page;
  int control;
  // Compared with Shown's result, so "" expects no list selection, and "on" or "off" expects a
  // button state.
  const wchar_t* shown;
};

// Cases with a null key store nothing and read the defaults of a new device. Lists treat a stored
// value they lack in different ways. Start hour 24 and week paging 3 show no selection, while
// contact format 7 falls back to "By FileAs" and zoom 120 falls back to "100". Sizes show eleven
// plus the stored offset, so (DWORD)-2 reads "9". Font names match whatever their letter case, and
// an unknown name shows no selection.
const ShownCase kShown[] = {
    {"ReminderOutsideTheList", kCav, L"ReminderDefaultTime", 20, nullptr, PAGE_GENERAL, IDC_GENERAL_REMINDER, L"15 min"},
    {"NoReminder", kCav, L"ReminderDefaultTime", 949998, nullptr, PAGE_GENERAL, IDC_GENERAL_REMINDER, L"None"},
    {"DefaultReminder", nullptr, nullptr, 0, nullptr, PAGE_GENERAL, IDC_GENERAL_REMINDER, L"15 min"},
    {"CustomSearchDelay", kMain, L"SearchTimer", 750, nullptr, PAGE_GENERAL, IDC_GENERAL_SEARCH_DELAY, L"Custom Delay"},
    {"ShortSearchDelay", kMain, L"SearchTimer", 500, nullptr, PAGE_GENERAL, IDC_GENERAL_SEARCH_DELAY, L"Short Delay"},
    {"DefaultSearchDelay", nullptr, nullptr, 0, nullptr, PAGE_GENERAL, IDC_GENERAL_SEARCH_DELAY, L"Default Delay"},
    {"DayViewFirstAppointment", nullptr, nullptr, 0, nullptr, PAGE_CALENDAR, IDC_CALENDAR_DV_POSITION,
     L"First Appointment"},
    {"StartHourOutsideTheList", kCav, L"HourStartWork", 24, nullptr, PAGE_CALENDAR, IDC_CALENDAR_START_WD, L""},
    {"StartHour", nullptr, nullptr, 0, nullptr, PAGE_CALENDAR, IDC_CALENDAR_START_WD, L"8:00 AM"},
    {"EndHour", nullptr, nullptr, 0, nullptr, PAGE_CALENDAR, IDC_CALENDAR_END_WD, L"5:00 PM"},
    {"ScrollArrow", nullptr, nullptr, 0, nullptr, PAGE_CALENDAR, IDC_CALENDAR_SCROLL_ARROW, L"on"},
    {"CheckBoxOfFive", kTv, L"TV_ShowCheckbox", 5, nullptr, PAGE_TASKS, IDC_TASKS_CHECKBOX, L"on"},
    {"CheckBoxOff", kTv, L"UseBold", 0, nullptr, PAGE_TASKS, IDC_TASKS_BOLD, L"off"},
    {"ContactFormatFileAs", nullptr, nullptr, 0, nullptr, PAGE_CONTACTS, IDC_CONTACTS_FORMAT, L"By FileAs"},
    {"ContactFormatOutsideTheList", L"Software\\Velmor\\Almanor4\\CV", L"CV_DisplayFormat", 7, nullptr, PAGE_CONTACTS,
     IDC_CONTACTS_FORMAT, L"By FileAs"},
    {"AreaCode", nullptr, nullptr, 0, nullptr, PAGE_DIALING, IDC_DIALING_AREA_CODE, L"512"},
    {"VolumeFull", nullptr, nullptr, 0, nullptr, PAGE_NOTES, IDC_NOTES_VOLUME, L"255"},
    {"VolumeThousand", kAv, L"AlarmNoteVolume", 1000, nullptr, PAGE_NOTES, IDC_NOTES_VOLUME, L"3"},
    {"ZoomOutsideTheList", kAv, L"N_ZoomLevel", 120, nullptr, PAGE_NOTES, IDC_NOTES_ZOOM, L"100"},
    {"ViewNoteDrawing", nullptr, nullptr, 0, nullptr, PAGE_NOTES, IDC_NOTES_VIEW_DRAWING, L"on"},
    {"TabsAsIcons", nullptr, nullptr, 0, nullptr, PAGE_GLOBALS, IDC_GLOBALS_TABS_ICON, L"on"},
    {"PasswordRequired", kMain, L"RequirePassword", 1, nullptr, PAGE_GLOBALS, IDC_GLOBALS_PASSWORD, L"on"},
    {"CategoryColorsOnText", nullptr, nullptr, 0, nullptr, PAGE_GENERAL, IDC_GENERAL_CATCOLOR_TEXT, L"on"},
    {"NewDeviceFont", nullptr, nullptr, 0, nullptr, PAGE_FONTS, IDC_FONTS_CALENDAR, L"Tahoma"},
    {"FontInOtherLetterCase", kColors, L"TV_Font", 0, L"COURIER NEW", PAGE_FONTS, IDC_FONTS_TASKS, L"Courier New"},
    {"UnknownFont", kColors, L"CV_Font", 0, L"Nonesuch", PAGE_FONTS, IDC_FONTS_CONTACTS, L""},
    {"SizeOffsetFromEleven", kColors, L"CV_FontSize", (DWORD)-2, nullptr, PAGE_FONTS, IDC_FONTS_CV_SIZE, L"9"},
    {"WeekDayOneSize", nullptr, nullptr, 0, nullptr, PAGE_FONTS, IDC_FONTS_WVDAY1_SIZE, L"13"},
    {"PreviewSizeAsStored", nullptr, nullptr, 0, nullptr, PAGE_FONTS, IDC_FONTS_PREVIEW_SIZE, L"14"},
    {"PagingOutsideTheList", kMain, L"WV_Paging", 3, nullptr, PAGE_PAGING, IDC_PAGING_WEEK, L""},
    {"PagingBySelection", nullptr, nullptr, 0, nullptr, PAGE_PAGING, IDC_PAGING_TASKS, L"Scroll by Selection"},
};

// Combines DeviceTest with a ShownCase parameter, giving one test for each entry of kShown.
class OptionPageShows : public DeviceTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(OptionPageShows, TheStoredSetting) {
  const ShownCase& c = GetParam();
  // Text is used over number when both are given; a null key writes nothing, so the defaults show.
  if (c.key && c.text) Store(c.key, c.value, c.text);
  else if (c.key) Store(c.key, c.value, c.number);
  // RunWizard must return 0, and the lambda captures c by reference to read the case's page,
  // control and expected text.
  EXPECT_EQ(RunWizard(L"tabbed", {[&c] {
                                    // The page is opened before its control is read, so the
                                    // reading comes from the page as shown.
                                    Command(IDM_PAGE_FIRST + c.page);
                                    EXPECT_EQ(Shown(GetDlgItem(PageTable[c.page].window, c.control)), c.shown);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionPageShows, ::testing::ValuesIn(kShown), CaseName());

using PageProcedure = DeviceTest;

// What the page procedure leaves goes to the dialog manager, never a stale
// message result: a page answers with its font and as a client area.
TEST_F(PageProcedure, LeavesWhatItDoesNotHandleToTheDialogManager) {
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_GENERAL);
                                    HWND page = PageTable[PAGE_GENERAL].window;
                                    HWND control = GetDlgItem(page, IDC_GENERAL_REMINDER);
                                    // A stale result of 77 is planted first. If the procedure
                                    // claimed a message it does not handle, the dialog manager
                                    // would hand back 77 instead of its own answer.
                                    SetWindowLongPtrW(page, DWLP_MSGRESULT, 77);
                                    RECT rect;
                                    GetWindowRect(page, &rect);
                                    // GetWindowRect gives screen coordinates, which WM_NCHITTEST
                                    // expects. A point 5 pixels inside the top-left corner must
                                    // answer HTCLIENT, not 77.
                                    EXPECT_EQ(SendMessageW(page, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 5, rect.top + 5)),
                                              HTCLIENT);
                                    // The page must report the same font its controls use, and
                                    // that font must not be 0.
                                    EXPECT_EQ(SendMessageW(page, WM_GETFONT, 0, 0), SendMessageW(control, WM_GETFONT, 0, 0));
                                    EXPECT_NE(SendMessageW(page, WM_GETFONT, 0, 0), 0);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

using SizeFields = DeviceTest;

// A size field takes three digits and shows them whole beside its arrows.
TEST_F(SizeFields, ShowEveryDigitTheyTake) {
  // These are the size fields on the fonts page, seven in all.
  const int fields[] = {IDC_FONTS_WV_SIZE, IDC_FONTS_AV_SIZE, IDC_FONTS_MV_SIZE,     IDC_FONTS_WVDAY1_SIZE,
                        IDC_FONTS_TV_SIZE, IDC_FONTS_CV_SIZE, IDC_FONTS_PREVIEW_SIZE};
  EXPECT_EQ(RunWizard(L"tabbed", {[&fields] {
                                    Command(IDM_PAGE_FIRST + PAGE_FONTS);
                                    for (int id : fields) {
                                      SCOPED_TRACE(id);
                                      HWND field = GetDlgItem(PageTable[PAGE_FONTS].window, id);
                                      // A limit of three characters is enough for a value such as
                                      // -88. An ASSERT_EQ here ends the whole callback at the
                                      // first field that differs.
                                      ASSERT_EQ(SendMessageW(field, EM_GETLIMITTEXT, 0, 0), 3);
                                      HDC dc = GetDC(field);
                                      // Measuring with the field's own font makes the widths match
                                      // what the field draws.
                                      SelectObject(dc, (HFONT)SendMessageW(field, WM_GETFONT, 0, 0));
                                      int widest = 0;
                                      // Character widths vary by font, so the bound is the widest
                                      // of several three-character samples, one of them with a
                                      // minus sign.
                                      for (const wchar_t* digits : {L"000", L"111", L"444", L"888", L"-88"}) {
                                        SIZE size{};
                                        GetTextExtentPoint32W(dc, digits, 3, &size);
                                        widest = std::max(widest, (int)size.cx);
                                      }
                                      ReleaseDC(field, dc);
                                      RECT shown{};
                                      // EM_GETRECT gives the formatting rectangle, the area the
                                      // text is drawn in, which must be at least as wide as the
                                      // widest sample.
                                      SendMessageW(field, EM_GETRECT, 0, (LPARAM)&shown);
                                      EXPECT_GE(shown.right - shown.left, widest);
                                    }
                                    Command(IDCANCEL);
                                  }}),
            0);
}

using SearchDelay = DeviceTest;

// The custom delay is offered once, after the four fixed ones, carrying the
// stored value; a fixed delay adds no fifth entry.
TEST_F(SearchDelay, CustomIsOfferedAfterTheFixedOnes) {
  // 750 matches none of the fixed delays, so the page has to add a custom entry for it.
  Store(kMain, L"SearchTimer", 750);
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    Command(IDM_PAGE_FIRST + PAGE_GENERAL);
                                    HWND list = GetDlgItem(PageTable[PAGE_GENERAL].window, IDC_GENERAL_SEARCH_DELAY);
                                    // Four fixed entries plus the custom one; a second custom
                                    // entry would make six.
                                    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
                                    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 4);
                                    // The custom entry's item data carries the stored 750, which
                                    // lets the run case choose another delay and come back to 750.
                                    // Entry 3 carries 0.
                                    EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, 4, 0), 750);
                                    EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, 3, 0), 0);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

using DayViewPosition = DeviceTest;

// The first hour entry stores midnight, and midnight shows as "Current Time"
// the next time the page is shown.
TEST_F(DayViewPosition, MidnightShowsAsCurrentTime) {
  // Both are zero: the first appointment is not shown, and the hour is midnight.
  Store(kCav, L"DVFirstApptDisplay", DWORD{0});
  Store(kCav, L"DStartTimeDisplay", DWORD{0});
  EXPECT_EQ(RunWizard(L"tabbed", {[] {
                                    // No page is switched to here, so the calendar page is read as
                                    // the wizard first shows it.
                                    HWND list = GetDlgItem(PageTable[PAGE_CALENDAR].window, IDC_CALENDAR_DV_POSITION);
                                    EXPECT_EQ(Shown(list), L"Current Time");
                                    // Position 0 holds the "Current Time" entry, although in the
                                    // run cases list number 2 is what stores hour 0.
                                    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
                                    Command(IDCANCEL);
                                  }}),
            0);
}

}  // namespace
}  // namespace pocket::testing
