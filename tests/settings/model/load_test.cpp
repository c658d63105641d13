/*
 * Tests that LoadSettings reads preferences from several registry keys into the globals Settings,
 * TabNames, ColorTable and MiscOptionTable, and that SaveSettings writes them back. Each test
 * seeds values through the fixture's Seed or CRegistry, loads, and compares against values written
 * out here, not read from the model. Together the tests cover defaults on an empty registry,
 * loading without writes, the splitting of tab names, values of the wrong type, strings too long
 * for their field, parsing of colour codes, and same-named values kept to their own keys.
 */
#include <cstring>

#include "model_fixture.h"
#include "settings.h"

namespace pocket::testing {
namespace {

using LoadTest = ModelTest;

// The single character that separates tab names in the stored lTabs text.
const std::wstring kEllipsis = L"\u2026";

// Copies the fixed tab slots into strings so that a whole set of them compares in one expectation.
std::vector<std::wstring> Tabs() {
  std::vector<std::wstring> tabs;
  for (const auto& slot : TabNames) tabs.emplace_back(slot);
  return tabs;
}

// The preferences' defaults as the main application has them, written down
// here rather than taken from the model: a wrong default must fail.
struct PinnedNumber {
  const char* name;
  // A member pointer lets one table both name a DWORD field and read it from the global Settings.
  DWORD SETTINGS::*field;
  DWORD value;
};
const PinnedNumber kNumberDefaults[] = {
    {"bUseIconTabs", &SETTINGS::bUseIconTabs, 1},
    {"b2002XBoxClose", &SETTINGS::b2002XBoxClose, 0},
    {"bAffiliations", &SETTINGS::bAffiliations, 1},
    {"bUseCatOnNew", &SETTINGS::bUseCatOnNew, 0},
    {"RequirePassword", &SETTINGS::RequirePassword, 0},
    {"ClearType", &SETTINGS::ClearType, 0},
    {"bAutoJournal", &SETTINGS::bAutoJournal, 1},
    {"SearchTimer", &SETTINGS::SearchTimer, 1000},
    {"Agenda_Paging", &SETTINGS::Agenda_Paging, 1},
    {"WV_Paging", &SETTINGS::WV_Paging, 0},
    {"Day_Paging", &SETTINGS::Day_Paging, 0},
    {"NV_Paging", &SETTINGS::NV_Paging, 0},
    {"CV_Paging", &SETTINGS::CV_Paging, 2},
    {"TV_Paging", &SETTINGS::TV_Paging, 2},
    {"ReadBirthdays", &SETTINGS::ReadBirthdays, 0},
    {"ReminderDefaultTime", &SETTINGS::ReminderDefaultTime, 15},
    {"UseTimeDlgAlways", &SETTINGS::UseTimeDlgAlways, 1},
    {"CA_UseFirstDayInDateSelector", &SETTINGS::CA_UseFirstDayInDateSelector, 1},
    {"CAV_SummaryDlg", &SETTINGS::CAV_SummaryDlg, 1},
    {"CA_ShowWeekNumber", &SETTINGS::CA_ShowWeekNumber, 0},
    {"bUseScrollbars", &SETTINGS::bUseScrollbars, 0},
    {"HourStartWork", &SETTINGS::HourStartWork, 8},
    {"HourEndWork", &SETTINGS::HourEndWork, 17},
    {"DStartTimeDisplay", &SETTINGS::DStartTimeDisplay, 8},
    {"DVFirstApptDisplay", &SETTINGS::DVFirstApptDisplay, 1},
    {"CAV_ShowCatIcons", &SETTINGS::CAV_ShowCatIcons, 1},
    {"ShowDuration", &SETTINGS::ShowDuration, 1},
    {"bShowStatusBarsWV", &SETTINGS::bShowStatusBarsWV, 1},
    {"ShowCatColorBackground", &SETTINGS::ShowCatColorBackground, 0},
    {"TV_ShowCheckbox", &SETTINGS::TV_ShowCheckbox, 1},
    {"TV_SummaryDlg", &SETTINGS::TV_SummaryDlg, 1},
    {"TV_ShowCatIcons", &SETTINGS::TV_ShowCatIcons, 1},
    {"TV_RowLines", &SETTINGS::TV_RowLines, 1},
    {"UseBold", &SETTINGS::UseBold, 1},
    {"bPrioritizeNumbers", &SETTINGS::bPrioritizeNumbers, 1},
    {"bShowDashedLines", &SETTINGS::bShowDashedLines, 1},
    {"CV_DialAreaCode", &SETTINGS::CV_DialAreaCode, 0},
    {"CV_Dial", &SETTINGS::CV_Dial, 1},
    {"bContactsAlwaysShowSearch", &SETTINGS::bContactsAlwaysShowSearch, 0},
    {"bMoveExpandedCompanies", &SETTINGS::bMoveExpandedCompanies, 0},
    {"bEuropeanStyleCityZip", &SETTINGS::bEuropeanStyleCityZip, 0},
    {"CV_DisplayFormatCompany", &SETTINGS::CV_DisplayFormatCompany, 1},
    {"OpenOnCompare", &SETTINGS::OpenOnCompare, 1},
    {"CV_DisplayFormat", &SETTINGS::CV_DisplayFormat, 1},
    {"CV_SummaryDlg", &SETTINGS::CV_SummaryDlg, 1},
    {"CV_ShowCatIcons", &SETTINGS::CV_ShowCatIcons, 1},
    {"CV_RowLines", &SETTINGS::CV_RowLines, 1},
    {"CV_dwNumber1Type", &SETTINGS::CV_dwNumber1Type, 4},
    {"CV_dwNumber2Type", &SETTINGS::CV_dwNumber2Type, 5},
    {"CV_dwNumber3Type", &SETTINGS::CV_dwNumber3Type, 6},
    {"CV_dwNumber4Type", &SETTINGS::CV_dwNumber4Type, 7},
    {"CV_dwNumber5Type", &SETTINGS::CV_dwNumber5Type, 8},
    {"N_ZoomLevel", &SETTINGS::N_ZoomLevel, 100},
    {"N_NewNoteMode", &SETTINGS::N_NewNoteMode, 0},
    {"N_ViewNoteMode", &SETTINGS::N_ViewNoteMode, 1},
    {"N_AlarmNoteUsesNewNoteMode", &SETTINGS::N_AlarmNoteUsesNewNoteMode, 0},
    {"AlarmNoteVolume", &SETTINGS::AlarmNoteVolume, 65535},
    {"TV_FontSize", &SETTINGS::TV_FontSize, 1},
    {"CV_FontSize", &SETTINGS::CV_FontSize, 0},
    {"CAV_MVFontSize", &SETTINGS::CAV_MVFontSize, 0},
    {"CAV_WVFontSize", &SETTINGS::CAV_WVFontSize, 0},
    {"CAV_WVDay1FontSize", &SETTINGS::CAV_WVDay1FontSize, 2},
    {"CAV_AVFontSize", &SETTINGS::CAV_AVFontSize, 1},
    {"m_DetailSize", &SETTINGS::m_DetailSize, 14},
};
struct PinnedText {
  const char* name;
  // A function rather than a pointer, so the text is read from Settings at check time, after
  // LoadSettings has run.
  const WCHAR* (*field)();
  const wchar_t* value;
};
const PinnedText kTextDefaults[] = {
    {"CV_AreaCode", [] { return static_cast<const WCHAR*>(Settings.CV_AreaCode); }, L"512"},
    {"CV_CountryCode", [] { return static_cast<const WCHAR*>(Settings.CV_CountryCode); }, L""},
    {"CV_DialInternational", [] { return static_cast<const WCHAR*>(Settings.CV_DialInternational); }, L""},
    {"CV_LongDistance", [] { return static_cast<const WCHAR*>(Settings.CV_LongDistance); }, L""},
    {"CV_Prefix", [] { return static_cast<const WCHAR*>(Settings.CV_Prefix); }, L""},
    {"CAV_Font", [] { return static_cast<const WCHAR*>(Settings.CAV_Font); }, L"Tahoma"},
    {"TV_Font", [] { return static_cast<const WCHAR*>(Settings.TV_Font); }, L"Tahoma"},
    {"CV_Font", [] { return static_cast<const WCHAR*>(Settings.CV_Font); }, L"Tahoma"},
};

// A registry without preferences leaves the program's first state, every
// default; the contact format as its list position.
TEST_F(LoadTest, EmptyRegistryLoadsEveryPinnedDefault) {
  // Set first so that the check below shows loading clears it.
  TabOrderChanged = TRUE;
  LoadSettings();
  for (const PinnedNumber& pinned : kNumberDefaults) EXPECT_EQ(Settings.*pinned.field, pinned.value) << pinned.name;
  for (const PinnedText& pinned : kTextDefaults) EXPECT_STREQ(pinned.field(), pinned.value) << pinned.name;
  EXPECT_EQ(Tabs(), std::vector<std::wstring>(5, L""));
  EXPECT_FALSE(TabOrderChanged);
}

// Loading writes nothing, not even the keys: a cancelled wizard leaves no trace.
TEST_F(LoadTest, LoadingCreatesNoKeys) {
  LoadSettings();
  // The empty journal shows that no registry write happened, and the main key must still be
  // absent.
  EXPECT_EQ(JournalLines(), Lines{});
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kMain, 0, KEY_READ, &key), ERROR_SUCCESS);
}

// Only slots that get a piece change; unreadable tab text (too long for a
// slot or for the read limit, or not a string) empties all five, so the tab
// order is never written back from it.
TEST_F(LoadTest, SplitsTabNamesAtEllipsis) {
  const std::wstring e = kEllipsis;
  // TAB_NAME_CHARS - 1 characters still fit with the terminator, while TAB_NAME_CHARS characters
  // make the whole text unreadable.
  const std::wstring longest(TAB_NAME_CHARS - 1, L'x');
  const std::vector<std::wstring> none(TAB_COUNT, L"");
  struct Case {
    std::optional<Stored> stored;  // nullopt: no lTabs value
    const wchar_t* before;         // in every slot before the load
    std::vector<std::wstring> slots;
  };
  auto tabs = [](const std::wstring& text) { return Stored{kMain, L"lTabs", 0, text}; };
  // Empty pieces and leading or trailing separators are skipped ("Day……Week" gives Day, Week), and
  // pieces past the fifth are dropped; with "old" in every slot, the slots that get no piece keep
  // "old", but an unreadable value empties all five.
  const Case cases[] = {
      {tabs(L"A" + e + L"B" + e + L"C" + e + L"D" + e + L"E"), L"", {L"A", L"B", L"C", L"D", L"E"}},
      {tabs(L"A" + e + L"B" + e + L"C" + e + L"D" + e + L"E" + e + L"F"), L"", {L"A", L"B", L"C", L"D", L"E"}},
      {tabs(L"Day" + e + e + L"Week"), L"", {L"Day", L"Week", L"", L"", L""}},
      {tabs(e + e + L"Day" + e + L"Week" + e), L"", {L"Day", L"Week", L"", L"", L""}},
      {tabs(L"Agenda"), L"", {L"Agenda", L"", L"", L"", L""}},
      {tabs(e + e), L"", none},
      {tabs(longest + e + L"B"), L"", {longest, L"B", L"", L"", L""}},
      {std::nullopt, L"", none},
      {tabs(L"Day" + e + e + L"Week"), L"old", {L"Day", L"Week", L"old", L"old", L"old"}},
      {tabs(std::wstring(TAB_NAME_CHARS, L'x') + e + L"B"), L"old", none},
      {tabs(L"A" + e + std::wstring(4000, L'y')), L"old", none},
      {Stored{kMain, L"lTabs", 7}, L"old", none},
  };
  for (const Case& c : cases) {
    // Each case starts with its own before text in every slot.
    for (auto& slot : TabNames) std::wcscpy(slot, c.before);
    if (c.stored) Seed({*c.stored});
    LoadSettings();
    EXPECT_EQ(Tabs(), c.slots) << (c.stored && c.stored->text ? c.stored->text->size() : 0) << " " << c.before;
    // lTabs is deleted after each case, so a nullopt case really finds no value.
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, kMain);
    registry.DeleteValue(L"lTabs");
  }
}

// Keys are read in the order calendar, tasks, contacts, the fourth key, and the last one holding
// the value wins: {0,1,-,-} loads 1 from tasks, {1,-,0,-} loads 0 from contacts.
TEST_F(LoadTest, CategoryColourBackgroundTakesTheLastKeyHoldingIt) {
  struct Case {
    std::optional<DWORD> cav, tv, cv, av;
    DWORD loaded;
  };
  const Case cases[] = {
      {0, 1, std::nullopt, std::nullopt, 1},
      {1, 0, std::nullopt, std::nullopt, 0},
      {0, 0, 0, 1, 1},
      {1, std::nullopt, 0, std::nullopt, 0},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // Reset before each case so an earlier case's result cannot carry over.
    Settings.ShowCatColorBackground = 0;
    const std::pair<const wchar_t*, std::optional<DWORD>> keys[] = {{kCav, c.cav}, {kTv, c.tv}, {kCv, c.cv}, {kAv, c.av}};
    for (const auto& [key, value] : keys) {
      CRegistry registry;
      registry.OpenKey(HKEY_CURRENT_USER, key);
      if (value)
        registry.SetValue(L"ShowCatColorBackground", *value);
      else
        registry.DeleteValue(L"ShowCatColorBackground");
    }
    LoadSettings();
    EXPECT_EQ(Settings.ShowCatColorBackground, c.loaded);
  }
}

// A value of the other kind is no value: the field keeps its default.
TEST_F(LoadTest, WrongTypedValuesReadAsMissing) {
  // Strings where numbers belong and numbers where strings belong; each field must keep its value,
  // including the 72 and 1 in MiscOptionTable.
  Seed({
      {kMain, L"SearchTimer", 0, L"500"},
      {kCav, L"ReminderDefaultTime", 0, L"30"},
      {kCv, L"CV_AreaCode", 206},
      {kCv, L"CV_DisplayFormat", 0, L"0"},
      {kColors, L"CAV_Font", 1},
      {kColors, L"crMVBusy", 0, L"#FF0000"},
      {kColors, L"CAV_TodayColor", 255},
      {kCav, L"nCacheSize", 0, L"90"},
      {kMain, L"TaskMonitorActive", 0, L"0"},
  });
  LoadSettings();
  EXPECT_EQ(Settings.SearchTimer, 1000u);
  EXPECT_EQ(Settings.ReminderDefaultTime, 15u);
  EXPECT_STREQ(Settings.CV_AreaCode, L"512");
  EXPECT_EQ(Settings.CV_DisplayFormat, 1u);
  EXPECT_STREQ(Settings.CAV_Font, L"Tahoma");
  EXPECT_EQ(ColorTable[1].Color, 0x00FF0000u);  // Busy Status's default
  EXPECT_EQ(ColorTable[4].Color, 0x00A6FFF6u);  // Calendar Today Background's default
  EXPECT_EQ(MiscOptionTable[6].Value, 72u);
  EXPECT_EQ(MiscOptionTable[0].Value, 1u);
}

// A stored string that does not fit its field (terminator included) is
// ignored whole: the field keeps its value and its neighbours are untouched.
TEST_F(LoadTest, StringsLongerThanTheirFieldAreIgnored) {
  struct Case {
    const wchar_t* key;
    const wchar_t* name;
    // Points into the array inside Settings, so reading it after loading shows what was loaded.
    const WCHAR* field;
    size_t capacity;
    std::wstring before;
  };
  const Case cases[] = {
      {kCv, L"CV_AreaCode", Settings.CV_AreaCode, 10, L"512"},
      {kCv, L"CV_CountryCode", Settings.CV_CountryCode, 10, L""},
      {kCv, L"CV_DialInternational", Settings.CV_DialInternational, 20, L""},
      {kCv, L"CV_LongDistance", Settings.CV_LongDistance, 5, L""},
      {kCv, L"CV_Prefix", Settings.CV_Prefix, 5, L""},
      {kColors, L"CAV_Font", Settings.CAV_Font, 256, L"Tahoma"},
      {kColors, L"TV_Font", Settings.TV_Font, 256, L"Tahoma"},
      {kColors, L"CV_Font", Settings.CV_Font, 256, L"Tahoma"},
  };
  std::vector<Stored> tooLong;
  // Every value is one character too long, since the capacity includes the terminator: ten '9's
  // for CV_AreaCode's 10 slots are ignored and leave "512".
  for (const Case& c : cases) tooLong.push_back({c.key, c.name, 0, std::wstring(c.capacity, L'9')});
  Seed(tooLong);
  LoadSettings();
  for (const Case& c : cases) EXPECT_EQ(std::wstring(c.field), c.before) << c.name;

  std::vector<Stored> fitting;
  // One character shorter fits: nine '7's load into CV_AreaCode.
  for (const Case& c : cases) fitting.push_back({c.key, c.name, 0, std::wstring(c.capacity - 1, L'7')});
  Seed(fitting);
  LoadSettings();
  for (const Case& c : cases) EXPECT_EQ(std::wstring(c.field), std::wstring(c.capacity - 1, L'7')) << c.name;
}

TEST_F(LoadTest, ColourCodesLoadOnlyWhenTheyParse) {
  struct Case {
    const wchar_t* stored;
    COLORREF loaded;  // 0xFFFFFFFF: the row's default
  };
  // "#RRGGBB" loads in COLORREF order (0x00BBGGRR), so "#FF0000" becomes 0x000000FF, and
  // lower-case digits parse too; a wrong length, a missing '#' or an empty string leaves the
  // default.
  const Case cases[] = {
      {L"#FF0000", 0x000000FF},
      {L"#0000ff", 0x00FF0000},
      {L"#FF00001", 0xFFFFFFFF},
      {L"#FF0000FF00", 0xFFFFFFFF},  // longer than the 10-character buffer
      {L"FF0000", 0xFFFFFFFF},
      {L"", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    Seed({{kColors, L"CAV_TodayColor", 0, c.stored}});
    LoadSettings();
    // Turns the 0xFFFFFFFF marker into the row's default.
    COLORREF expected = c.loaded == 0xFFFFFFFF ? 0x00A6FFF6 : c.loaded;  // unreadable: the default
    EXPECT_EQ(ColorTable[4].Color, expected) << c.stored;
  }
}

TEST_F(LoadTest, StoredValuesReplaceDefaults) {
  // Stored names differ from field names: "2002XBoxClose" loads b2002XBoxClose, and "SummaryDlg"
  // under each of three keys loads a separate field.
  Seed({
      {kMain, L"2002XBoxClose", 1},
      {kCav, L"SummaryDlg", 0},
      {kTv, L"SummaryDlg", 0},
      {kCv, L"SummaryDlg", 1},
      {kCv, L"CV_Prefix", 0, L"9"},
      {kCv, L"CV_dwNumber1Type", 8},
      {kAv, L"AlarmNoteVolume", 0},
      {kColors, L"m_DetailSize", 20},
      {kColors, L"crMVBusy", 0x000000FF},
      {kCv, L"bUseThread", 0},
  });
  LoadSettings();
  EXPECT_EQ(Settings.b2002XBoxClose, 1u);
  EXPECT_EQ(Settings.CAV_SummaryDlg, 0u);
  EXPECT_EQ(Settings.TV_SummaryDlg, 0u);
  EXPECT_EQ(Settings.CV_SummaryDlg, 1u);
  EXPECT_STREQ(Settings.CV_Prefix, L"9");
  EXPECT_EQ(Settings.CV_dwNumber1Type, 8u);
  EXPECT_EQ(Settings.AlarmNoteVolume, 0u);
  EXPECT_EQ(Settings.m_DetailSize, 20u);
  EXPECT_EQ(ColorTable[1].Color, 0x000000FFu);
  EXPECT_EQ(MiscOptionTable[21].Value, 0u);
  EXPECT_EQ(MiscOptionTable[20].Value, 1u);  // the calendar's bUseThread is apart
}

// Values of the same name under the calendar, task and contact keys each
// load into their own field and are saved back to their own key: a value of
// its own in each, so a field read from or written to another key shows.
TEST_F(LoadTest, SameNamedValuesKeepToTheirKeys) {
  struct Case {
    const wchar_t* key;
    const wchar_t* name;
    DWORD SETTINGS::*field;
    DWORD stored, changed;
  };
  // Every pair holds its own number (11, 12, 13 …), so a field read from or saved to the wrong key
  // gives a different value.
  const Case cases[] = {
      {kCav, L"SummaryDlg", &SETTINGS::CAV_SummaryDlg, 11, 41},
      {kTv, L"SummaryDlg", &SETTINGS::TV_SummaryDlg, 12, 42},
      {kCv, L"SummaryDlg", &SETTINGS::CV_SummaryDlg, 13, 43},
      {kCav, L"ShowCatIcons", &SETTINGS::CAV_ShowCatIcons, 21, 51},
      {kTv, L"ShowCatIcons", &SETTINGS::TV_ShowCatIcons, 22, 52},
      {kCv, L"ShowCatIcons", &SETTINGS::CV_ShowCatIcons, 23, 53},
      {kTv, L"RowLines", &SETTINGS::TV_RowLines, 32, 62},
      {kCv, L"RowLines", &SETTINGS::CV_RowLines, 33, 63},
  };
  std::vector<Stored> seeded;
  for (const Case& c : cases) seeded.push_back({c.key, c.name, c.stored});
  Seed(seeded);
  LoadSettings();
  for (const Case& c : cases) {
    EXPECT_EQ(Settings.*c.field, c.stored) << c.stored;
    Settings.*c.field = c.changed;
  }
  // Saves the changed numbers, which must land under the same keys they were read from.
  SaveSettings();
  for (const Case& c : cases) EXPECT_EQ(StoredNumber(c.key, c.name), c.changed) << c.changed;
  // The calendar key has no RowLines field here, so saving must not create that value there.
  EXPECT_EQ(StoredNumber(kCav, L"RowLines"), std::nullopt);
}

}  // namespace
}  // namespace pocket::testing
