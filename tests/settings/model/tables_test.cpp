/*
 * Checks the model's colour and option tables against rows pinned in this file: label, name,
 * default, stored form, key and boolean flag. Tests index a pinned row and a live row with the
 * same i. RowView pairs a pinned default with a pointer to the live value, so parameterised tests
 * drive either table the same way. Each row is walked through load, change, save, reset and
 * reload. Values at their default or unreadable must be deleted, the two same-named options must
 * stay apart, and every save must journal exactly one registration event.
 */
#include <algorithm>
#include <cwchar>

#include "kernel/journal.h"
#include "kernel/text.h"
#include "model_fixture.h"
#include "settings.h"
#include "support/named_cases.h"

namespace pocket::testing {
namespace {

using TablesTest = ModelTest;

// The tables' rows as the main application has them, written down here
// rather than taken from the model: a wrong default, name or stored form in
// the model's tables must fail.
enum StoredForm { kNumber, kHtml };
struct PinnedColour {
  const wchar_t* label;
  const wchar_t* name;
  COLORREF defaultColour;
  StoredForm form;
};
// The order must match ColorTable, because tests use the same index for both. The static_assert
// below only catches a count mismatch.
const PinnedColour kColours[] = {
    {L"Free Status", L"crMVFree", 0x0000005F, kNumber},
    {L"Busy Status", L"crMVBusy", 0x00FF0000, kNumber},
    {L"Tentative Status", L"crMVTentative", 0x00FEA26C, kNumber},
    {L"Out of office Status", L"crMVOutofoffice", 0x0082051B, kNumber},
    {L"Calendar Today Background", L"CAV_TodayColor", 0x00A6FFF6, kHtml},
    {L"Calendar Default Text", L"CAV_FontColor", 0x00000000, kHtml},
    {L"Calendar Default Background", L"CAV_BackGround", 0x00FFFFFF, kHtml},
    {L"Calendar Old Appointment Text", L"CAV_OldAppointmentColor", 0x009DA2A7, kHtml},
    {L"Calendar Task Background", L"CAV_TaskBackGround", 0x00CCFFCC, kHtml},
    {L"Calendar Overdue Task Background", L"CAV_OverdueTaskBackGround", 0x00CCCCFF, kHtml},
    {L"Calendar Undated Task Background", L"CAV_UndatedTaskBackGround", 0x00FEC3BD, kHtml},
    {L"Calendar Completed Task Background", L"CAV_CompletedTaskBackGround", 0x00AAAAAA, kHtml},
    {L"Calendar Due Today Task Background", L"CAV_DueTodayTaskBackGround", 0x00CCFFCC, kHtml},
    {L"Agenda Header Text", L"CAV_DayNameForeGround", 0x00FFFFFF, kHtml},
    {L"Agenda Header Background", L"CAV_DayNameBackGround", 0x00660000, kHtml},
    {L"Agenda Weekend Header Background", L"CAV_DayNameBackGroundWeekend", 0x00660000, kHtml},
    {L"Agenda Weekday Header Gradient", L"CAV_DayNameBackGroundGradient", 0x00FF9900, kNumber},
    {L"Agenda Weekend Header Gradient", L"CAV_DayNameBackGroundGradientWeekend", 0x0000FF00, kNumber},
    {L"Agenda Line Color", L"crAVLines", 0x00E3E3E3, kNumber},
    {L"Week View Header Text", L"CAV_DayNameForeGroundWV", 0x00993300, kHtml},
    {L"Week View Header Background", L"CAV_DayNameBackGroundWV", 0x00FFFFFF, kHtml},
    {L"Week View Weekend Header Background", L"CAV_DayNameBackGroundWVWeekend", 0x00FFFFFF, kHtml},
    {L"Week View Weekday Header Gradient", L"CAV_DayNameBackGroundGradientWV", 0x00FF9900, kNumber},
    {L"Week View Weekend Header Gradient", L"CAV_DayNameBackGroundGradientWeekendWV", 0x0000FF00, kNumber},
    {L"Day View Work Day Background", L"CAV_DVWorkBackground", 0x00CEFFFF, kHtml},
    {L"Month View Column Header Background", L"CAV_MonthColBackground", 0x00996633, kHtml},
    {L"Month View Column Header Text", L"CAV_MonthColText", 0x00FFDDDD, kHtml},
    {L"Month 1 Background", L"CAV_Month1BackGround", 0x00FFFFFF, kHtml},
    {L"Month 2 Background", L"CAV_Month2BackGround", 0x00DBDBDB, kHtml},
    {L"Month 1 Weekend Background", L"CAV_MonthViewWeekendColor", 0x00CCFFCC, kHtml},
    {L"Month 2 Weekend Background", L"CAV_Month2ViewWeekendColor", 0x00CCFFCC, kHtml},
    {L"Month Line", L"crMVLines", 0x00ADADAD, kNumber},
    {L"Month Day Has Appts Text", L"CAV_MonthHasApptsText", 0x00878787, kHtml},
    {L"Month Text", L"CAV_MonthText", 0x00BABABA, kHtml},
    {L"Tasks Text", L"TV_FontColor", 0x00000000, kHtml},
    {L"Tasks Forced Parent Text", L"TV_FontForcedColor", 0x00C9C9C9, kHtml},
    {L"Tasks Completed Text", L"szCompletedColor", 0x003F3F3F, kHtml},
    {L"Tasks Overdue Text", L"szOverDueColor", 0x000000FF, kHtml},
    {L"Tasks Background", L"TV_BackGroundOdd", 0x00FFFFFF, kHtml},
    {L"Tasks Even Row Background", L"TV_BackGroundEven", 0x00E3E3E3, kHtml},
    {L"Tasks High Priority Background", L"TV_HighPriorityBackGround", 0x0074FFFF, kHtml},
    {L"Tasks Low Priority Background", L"TV_LowPriorityBackGround", 0x00F0B593, kHtml},
    {L"Tasks Todays Tasks Background", L"TV_TodaysTasksBackGround", 0x00A4FF72, kHtml},
    {L"Tasks Line Color (if on)", L"TV_crLines", 0x00E3E3E3, kNumber},
    {L"Tasks Status 1 Background", L"TV_StatusBackground1", 0x009A2846, kHtml},
    {L"Tasks Status 2 Background", L"TV_StatusBackground2", 0x00FC7C60, kHtml},
    {L"Tasks Status Text", L"TV_StatusText", 0x00FFFFFF, kHtml},
    {L"Contacts Text", L"CV_FontColor", 0x00000000, kHtml},
    {L"Contacts Company Text", L"CV_CompanyFontColor", 0x00981412, kHtml},
    {L"Contacts Odd Row Background", L"CV_BackGroundOdd", 0x00FFFFFF, kHtml},
    {L"Contacts Even Row Background", L"CV_BackGroundEven", 0x00E3E3E3, kHtml},
    {L"Contacts Line Color (if on)", L"CV_crLines", 0x00E3E3E3, kNumber},
    {L"Alarm Notes Background", L"AV_BackGroundOdd", 0x00FFFFFF, kHtml},
    {L"Alarm Notes Even Row Background", L"AV_BackGroundEven", 0x00CCFFCC, kHtml},
};
static_assert(std::size(kColours) == COLOR_COUNT);

// Options may share a name, such as bUseThread, and are told apart only by key.
struct PinnedOption {
  const wchar_t* label;
  const wchar_t* key;
  const wchar_t* name;
  DWORD defaultValue;
  bool isBoolean;
};
// The order must match MiscOptionTable; tests refer to rows 0, 6, 20 and 21 by index.
const PinnedOption kOptions[] = {
    {L"Task Monitor Active on Sync", kMain, L"TaskMonitorActive", 1, true},
    {L"Intellisync Compatible Category DB", kMain, L"IntellisyncCompat", 0, true},
    {L"Notes View loads on Startup Immediately", kAv, L"ReadNotesAtStartup", 0, true},
    {L"Week Number Offset", kCav, L"WeekNumberOffset", 0, false},
    {L"Tasks force Start Date if Due Date is Set", kTv, L"bAlwaysStartIfDue", 0, true},
    {L"Bold Contacts in FileAs mode", kCv, L"UseBold", 1, true},
    {L"Calendar Cache size (in days)", kCav, L"nCacheSize", 72, false},
    {L"Enable Month Separator lines", kCav, L"bMonthSeparatorLines", 1, true},
    {L"Enable Horizontal lines in Agenda View", kCav, L"bAgendaViewLines", 1, true},
    {L"Busy Status To Free when choosing All Day", kCav, L"bAllDayFree", 1, true},
    {L"Appointment Combo-box Step in minutes", kCav, L"ApptTimeStep", 30, false},
    {L"Ask to Refresh Data after plugin use", kMain, L"POOMPluginRefreshMessageShow", 1, true},
    {L"Use AL Date Picker in Appt/Task Editors", kCav, L"CA_UseALDatePicker", 1, true},
    {L"Use Original Date Picker in Calendar Date Picker", kCav, L"bUseOldCalendarMonthPicker", 0, true},
    {L"Date picker keeps months in a static position", kCav, L"CA_ShowStaticDatePicker", 1, true},
    {L"Enable System Tray Icon", kMain, L"SysTrayIcon", 1, true},
    {L"Enable More Items Tooltip in Week View", kCav, L"UseWeekToolTip", 1, true},
    {L"Enable Tab Text in Icon Mode", kMain, L"bShowTabTextInIcons", 1, true},
    {L"Enable Category Filter Drop Down", kMain, L"FilterMenuDropDown", 1, true},
    {L"Use PeaceMaker instead of PocketPC IR", kMain, L"bUseExternalPlugins", 1, true},
    {L"Calendar View is Threaded", kCav, L"bUseThread", 1, true},
    {L"Contacts View is Threaded", kCv, L"bUseThread", 1, true},
};
static_assert(std::size(kOptions) == MISC_OPTION_COUNT);

// A row of the colour or the option table as the model holds it, with the
// pinned default.
struct RowView {
  const wchar_t* key;
  const wchar_t* name;
  // Points at the live value in the model's table, so tests read and write the row itself through
  // it.
  DWORD* value;
  DWORD defaultValue;
  bool html;  // stored as an HTML colour code
};

RowView ColourRow(int i) {
  return {kColors, kColours[i].name, &ColorTable[i].Color, kColours[i].defaultColour, kColours[i].form == kHtml};
}
RowView OptionRow(int i) {
  // Options are always stored as numbers, so html is false.
  return {kOptions[i].key, kOptions[i].name, &MiscOptionTable[i].Value, kOptions[i].defaultValue, false};
}
// The list is built on each call, so every pointer reaches the current table.
std::vector<RowView> ColourRows() {
  std::vector<RowView> rows;
  for (int i = 0; i < COLOR_COUNT; ++i) rows.push_back(ColourRow(i));
  return rows;
}
std::vector<RowView> OptionRows() {
  std::vector<RowView> rows;
  for (int i = 0; i < MISC_OPTION_COUNT; ++i) rows.push_back(OptionRow(i));
  return rows;
}

// A COLORREF as the HTML code "#RRGGBB".
std::wstring HtmlCode(DWORD colour) {
  // Eight characters: '#', six hex digits and the terminator.
  wchar_t code[8];
  // A COLORREF keeps red in its low byte, so 0x000000FF prints as #FF0000 and 0x00123456 as
  // #563412.
  swprintf(code, 8, L"#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return code;
}

// Every row starts at its default and is shown with its label; a value of
// its own is stored under its name in its form, read back, and deleted when
// the row is back at its default.
TEST_F(TablesTest, EveryColourRowLoadsAndSavesAsPinned) {
  LoadSettings();
  // Each row XORs in 0x00010203 times (i + 1): row 0 flips by 0x00010203 and row 1 by 0x00020406.
  // The product is never zero here, so every row moves off its default.
  auto away = [](int i) -> COLORREF { return kColours[i].defaultColour ^ (0x00010203u * static_cast<DWORD>(i + 1)); };
  for (int i = 0; i < COLOR_COUNT; ++i) {
    SCOPED_TRACE(text::ToUtf8(kColours[i].name));
    EXPECT_STREQ(ColorTable[i].Label, kColours[i].label);
    EXPECT_EQ(ColorTable[i].Color, kColours[i].defaultColour);
    ColorTable[i].Color = away(i);
  }
  SaveSettings();
  for (int i = 0; i < COLOR_COUNT; ++i) {
    SCOPED_TRACE(text::ToUtf8(kColours[i].name));
    if (kColours[i].form == kHtml) {
      EXPECT_EQ(StoredText(kColors, kColours[i].name), HtmlCode(away(i)));
      // An HTML row must leave no number behind under the same name.
      EXPECT_EQ(StoredNumber(kColors, kColours[i].name), std::nullopt);
    } else {
      EXPECT_EQ(StoredNumber(kColors, kColours[i].name), away(i));
    }
  }
  // Resetting before the reload makes the loaded values come from the registry and not from the
  // table the save left.
  ResetColorTable();
  LoadSettings();
  for (int i = 0; i < COLOR_COUNT; ++i) EXPECT_EQ(ColorTable[i].Color, away(i)) << text::ToUtf8(kColours[i].name);
}

// HTML codes written by the main application ("#RRGGBB") load with their
// bytes in place: a save and a load swapped alike would still round-trip.
TEST_F(TablesTest, HtmlCodesLoadWithTheirBytesInPlace) {
  // Each seeded code differs from its row's default in every byte. The check expects the COLORREF
  // itself, so a loader that exchanged red and blue fails on any row where the two differ.
  auto stored = [](int i) -> COLORREF { return kColours[i].defaultColour ^ 0x00FFFFFF; };
  std::vector<Stored> seeded;
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (kColours[i].form == kHtml) seeded.push_back({kColors, kColours[i].name, 0, HtmlCode(stored(i))});
  Seed(seeded);
  LoadSettings();
  for (int i = 0; i < COLOR_COUNT; ++i) {
    if (kColours[i].form == kHtml) {
      EXPECT_EQ(ColorTable[i].Color, stored(i)) << text::ToUtf8(kColours[i].name);
    }
  }
}

TEST_F(TablesTest, EveryOptionRowLoadsAndSavesAsPinned) {
  LoadSettings();
  // Adding 2 + i moves every row off its default. For booleans this stores values above 1, which
  // must be kept as they are.
  auto away = [](int i) { return kOptions[i].defaultValue + 2 + static_cast<DWORD>(i); };
  for (int i = 0; i < MISC_OPTION_COUNT; ++i) {
    SCOPED_TRACE(text::ToUtf8(kOptions[i].name));
    EXPECT_STREQ(MiscOptionTable[i].Label, kOptions[i].label);
    // The flag is compared as a truth value, so any nonzero IsBoolean counts as boolean.
    EXPECT_EQ(MiscOptionTable[i].IsBoolean != 0, kOptions[i].isBoolean);
    EXPECT_EQ(MiscOptionTable[i].Value, kOptions[i].defaultValue);
    MiscOptionTable[i].Value = away(i);
  }
  SaveSettings();
  for (int i = 0; i < MISC_OPTION_COUNT; ++i)
    EXPECT_EQ(StoredNumber(kOptions[i].key, kOptions[i].name), away(i)) << text::ToUtf8(kOptions[i].name);
  // As with the colours, the reset makes the reload depend only on the registry.
  ResetMiscOptionTable();
  LoadSettings();
  for (int i = 0; i < MISC_OPTION_COUNT; ++i)
    EXPECT_EQ(MiscOptionTable[i].Value, away(i)) << text::ToUtf8(kOptions[i].name);
}

TEST_F(TablesTest, ColoursAreStoredAsTheirRowSays) {
  LoadSettings();
  ColorTable[1].Color = 0x000000FF;  // Busy Status: a number
  ColorTable[4].Color = 0x000000FF;  // Calendar Today Background: an HTML code
  SaveSettings();
  // The number row stores 0x000000FF bare as 255, while the HTML row writes the same value as
  // #FF0000, red first.
  EXPECT_EQ(StoredNumber(kColors, L"crMVBusy"), 255u);
  EXPECT_EQ(StoredText(kColors, L"CAV_TodayColor"), L"#FF0000");
  // An untouched row at its default leaves neither a text nor a number under its name.
  EXPECT_EQ(StoredText(kColors, L"crMVFree"), std::nullopt);
  EXPECT_EQ(StoredNumber(kColors, L"crMVFree"), std::nullopt);
}

// Both tables alike: a value equal to its row's default, or one that could
// not be read, is removed; other rows' values stay.
struct AtDefaultCase {
  const char* name;
  std::vector<Stored> seeded;
  RowView (*changed)();     // loads as `loaded`, then is set back to its default
  DWORD loaded;
  RowView (*unreadable)();  // loads as its default; none: nothing unreadable seeded
  // Each of these must read back as absent in both forms.
  std::vector<Stored> deleted;
  std::vector<Stored> kept;  // still holding the seeded number
};

// Colours: crMVFree is changed and then reset, and CAV_FontColor holds text that is not a hex
// code, so it loads as its default. CAV_BackGround and TV_crLines are seeded at their defaults,
// and all four vanish after the save. Options: nCacheSize 90 goes back to 72 and is deleted, while
// WeekNumberOffset 2, away from its default 0, keeps its number.
const AtDefaultCase kAtDefault[] = {
    {"Colours",
     {{kColors, L"crMVFree", 0x00123456},
      {kColors, L"CAV_FontColor", 0, L"#GG0000"},
      {kColors, L"CAV_BackGround", 0, L"#FFFFFF"},
      {kColors, L"TV_crLines", 0x00E3E3E3}},
     [] { return ColourRow(0); }, 0x00123456, [] { return ColourRow(5); },
     {{kColors, L"crMVFree"}, {kColors, L"CAV_FontColor"}, {kColors, L"CAV_BackGround"}, {kColors, L"TV_crLines"}},
     {}},
    {"Options", {{kCav, L"nCacheSize", 90}, {kCav, L"WeekNumberOffset", 2}}, [] { return OptionRow(6); }, 90, nullptr,
     {{kCav, L"nCacheSize"}}, {{kCav, L"WeekNumberOffset", 2}}},
};

class TableAtDefault : public ModelTest, public ::testing::WithParamInterface<AtDefaultCase> {};

TEST_P(TableAtDefault, ValuesAtTheirDefaultOrUnreadableAreDeleted) {
  const AtDefaultCase& c = GetParam();
  Seed(c.seeded);
  LoadSettings();
  const RowView changed = c.changed();
  EXPECT_EQ(*changed.value, c.loaded);
  // Only the colour case seeds an unreadable row; the option case passes nullptr.
  if (c.unreadable) {
    const RowView unreadable = c.unreadable();
    EXPECT_EQ(*unreadable.value, unreadable.defaultValue) << unreadable.name;
  }
  *changed.value = changed.defaultValue;
  SaveSettings();
  // Both forms are checked, since a colour row might have been stored either way.
  for (const Stored& value : c.deleted) {
    EXPECT_EQ(StoredNumber(value.key, value.name), std::nullopt) << value.name;
    EXPECT_EQ(StoredText(value.key, value.name), std::nullopt) << value.name;
  }
  for (const Stored& value : c.kept) EXPECT_EQ(StoredNumber(value.key, value.name), value.number) << value.name;
}

INSTANTIATE_TEST_SUITE_P(Tables, TableAtDefault, ::testing::ValuesIn(kAtDefault), CaseName());

// The two bUseThread rows live under different keys and are compared with
// their own defaults.
TEST_F(TablesTest, ThreadedViewsAreKeptApart) {
  // Seeding both at 0 loads both rows away from their default of 1.
  Seed({{kCav, L"bUseThread", 0}, {kCv, L"bUseThread", 0}});
  LoadSettings();
  EXPECT_EQ(MiscOptionTable[20].Value, 0u);
  EXPECT_EQ(MiscOptionTable[21].Value, 0u);
  // Only the contacts row returns to its default, so only the CV value is deleted; the CAV value,
  // still 0, stays.
  MiscOptionTable[21].Value = 1;
  SaveSettings();
  EXPECT_EQ(StoredNumber(kCav, L"bUseThread"), 0u);
  EXPECT_EQ(StoredNumber(kCv, L"bUseThread"), std::nullopt);
}

// Every save renews the registration, whether the option changed or not.
TEST_F(TablesTest, MonitorRegistrationFollowsTaskMonitorActive) {
  struct Case {
    std::optional<DWORD> stored;
    std::optional<DWORD> set;  // what the page sets, if anything
    // event is the number journalled with the registration; saved is what the registry holds
    // afterwards, nullopt when deleted.
    DWORD event;
    std::optional<DWORD> saved;
  };
  // Traced: an absent value loads as the default 1, announces 2 and stores nothing. A stored 0
  // stays 0 and announces 0. A 1 set to 0 is stored and announces 0. A 0 set to 1 is back at its
  // default, so it is deleted and announces 2. A 5 is kept and announces 2.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 2, std::nullopt},
      {0, std::nullopt, 0, 0},
      {1, 0, 0, 0},
      {0, 1, 2, std::nullopt},
      {5, std::nullopt, 2, 5},
  };
  for (const Case& c : cases) {
    if (c.stored) {
      Seed({{kMain, L"TaskMonitorActive", *c.stored}});
    } else {
      // Seed only writes, so absence is made by deleting the value; otherwise the previous case's
      // value would remain.
      CRegistry registry;
      registry.OpenKey(HKEY_CURRENT_USER, kMain);
      registry.DeleteValue(L"TaskMonitorActive");
    }
    LoadSettings();
    if (c.set) MiscOptionTable[0].Value = *c.set;
    // Clearing after the load keeps only the save's entries.
    journal::Clear();
    SaveSettings();
    Lines events;
    for (const std::string& line : JournalLines())
      if (line.rfind("event ", 0) == 0) events.push_back(line);
    EXPECT_EQ(events, Lines{"event ALNotification.exe " + std::to_string(c.event)});
    EXPECT_EQ(StoredNumber(kMain, L"TaskMonitorActive"), c.saved);
  }
}

// Both tables alike: with every row stored away from its default, a reset
// puts every row back, and the save deletes every value while it still
// renews the monitor's registration.
struct ResetCase {
  const char* name;
  std::vector<RowView> (*rows)();
  void (*reset)();
  DWORD (*away)(const RowView& row);
};

// All colours get one value, none of which equals a pinned colour default. Each option gets its
// default plus 7, so every row starts away from its default.
const ResetCase kResets[] = {
    {"Colours", ColourRows, ResetColorTable, [](const RowView&) -> DWORD { return 0x00030201; }},
    {"Options", OptionRows, ResetMiscOptionTable, [](const RowView& row) -> DWORD { return row.defaultValue + 7; }},
};

class TableReset : public ModelTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(TableReset, RemovesEveryStoredValueAndKeepsTheMonitorRegistered) {
  const ResetCase& c = GetParam();
  std::vector<Stored> stored;
  for (const RowView& row : c.rows()) {
    const DWORD away = c.away(row);
    // HTML rows are seeded as codes and the rest as numbers, the form each is read in.
    stored.push_back(row.html ? Stored{row.key, row.name, 0, HtmlCode(away)} : Stored{row.key, row.name, away});
  }
  Seed(stored);
  LoadSettings();
  for (const RowView& row : c.rows()) EXPECT_EQ(*row.value, c.away(row)) << row.name;
  c.reset();
  for (const RowView& row : c.rows()) EXPECT_EQ(*row.value, row.defaultValue) << row.name;
  journal::Clear();
  SaveSettings();
  const Lines journalled = JournalLines();
  Lines events;
  for (const std::string& line : journalled)
    if (line.rfind("event ", 0) == 0) events.push_back(line);
  // Even when the option reset puts TaskMonitorActive back at its default, the save still journals
  // a single registration event with 2.
  EXPECT_EQ(events, Lines{"event ALNotification.exe 2"});
  for (const RowView& row : c.rows()) {
    // The leading space makes the name match only as the whole last word of a delete line.
    const std::string name = " " + text::ToUtf8(row.name);
    EXPECT_TRUE(std::any_of(journalled.begin(), journalled.end(), [&](const std::string& line) {
      return line.rfind("delete ", 0) == 0 && line.ends_with(name);
    })) << row.name;
    EXPECT_EQ(StoredNumber(row.key, row.name), std::nullopt) << row.name;
    EXPECT_EQ(StoredText(row.key, row.name), std::nullopt) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableReset, ::testing::ValuesIn(kResets), CaseName());

}  // namespace
}  // namespace pocket::testing
