#include <cstring>

#include "model_fixture.h"
#include "settings.h"

namespace pocket::testing {
namespace {

using LoadTest = ModelTest;

const std::wstring kEllipsis = L"\u2026";

std::vector<std::wstring> Tabs() {
  std::vector<std::wstring> tabs;
  for (const auto& slot : TabNames) tabs.emplace_back(slot);
  return tabs;
}

TEST_F(LoadTest, EmptyRegistryLeavesEveryDefault) {
  TabOrderChanged = TRUE;
  LoadSettings();

  SETTINGS defaults;
  defaults.CV_DisplayFormat = 1;  // the stored default 3 (file-as), as a list position
  EXPECT_EQ(std::memcmp(&Settings, &defaults, sizeof(SETTINGS)), 0);
  EXPECT_EQ(Settings.ReminderDefaultTime, 15u);
  EXPECT_STREQ(Settings.CV_AreaCode, L"512");
  EXPECT_STREQ(Settings.CV_Font, L"Tahoma");
  EXPECT_EQ(Tabs(), std::vector<std::wstring>(5, L""));
  EXPECT_FALSE(TabOrderChanged);
  for (const ColorEntry& row : ColorTable) EXPECT_EQ(row.Color, row.DefaultColor) << row.ValueName;
  for (const MiscOption& row : MiscOptionTable) EXPECT_EQ(row.Value, row.DefaultValue) << row.ValueName;
}

// Loading writes nothing, not even the keys: a cancelled wizard leaves no trace.
TEST_F(LoadTest, LoadingCreatesNoKeys) {
  LoadSettings();
  EXPECT_EQ(JournalLines(), Lines{});
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kMain, 0, KEY_READ, &key), ERROR_SUCCESS);
}

// Only slots that get a piece change; unreadable tab text (too long for a
// slot or for the read limit, or not a string) empties all five, so the tab
// order is never written back from it.
TEST_F(LoadTest, SplitsTabNamesAtEllipsis) {
  const std::wstring e = kEllipsis;
  const std::wstring longest(TAB_NAME_CHARS - 1, L'x');
  const std::vector<std::wstring> none(TAB_COUNT, L"");
  struct Case {
    std::optional<Stored> stored;  // nullopt: no lTabs value
    const wchar_t* before;         // in every slot before the load
    std::vector<std::wstring> slots;
  };
  auto tabs = [](const std::wstring& text) { return Stored{kMain, L"lTabs", 0, text}; };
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
    for (auto& slot : TabNames) std::wcscpy(slot, c.before);
    if (c.stored) Seed({*c.stored});
    LoadSettings();
    EXPECT_EQ(Tabs(), c.slots) << (c.stored && c.stored->text ? c.stored->text->size() : 0) << " " << c.before;
    CRegistry registry;
    registry.OpenKey(HKEY_CURRENT_USER, kMain);
    registry.DeleteValue(L"lTabs");
  }
}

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
  EXPECT_EQ(ColorTable[1].Color, ColorTable[1].DefaultColor);
  EXPECT_EQ(ColorTable[4].Color, ColorTable[4].DefaultColor);
  EXPECT_EQ(MiscOptionTable[6].Value, 72u);
  EXPECT_EQ(MiscOptionTable[0].Value, 1u);
}

// A stored string that does not fit its field (terminator included) is
// ignored whole: the field keeps its value and its neighbours are untouched.
TEST_F(LoadTest, StringsLongerThanTheirFieldAreIgnored) {
  struct Case {
    const wchar_t* key;
    const wchar_t* name;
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
  for (const Case& c : cases) tooLong.push_back({c.key, c.name, 0, std::wstring(c.capacity, L'9')});
  Seed(tooLong);
  LoadSettings();
  for (const Case& c : cases) EXPECT_EQ(std::wstring(c.field), c.before) << c.name;

  std::vector<Stored> fitting;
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
    COLORREF expected = c.loaded == 0xFFFFFFFF ? ColorTable[4].DefaultColor : c.loaded;
    EXPECT_EQ(ColorTable[4].Color, expected) << c.stored;
  }
}

TEST_F(LoadTest, StoredValuesReplaceDefaults) {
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

}  // namespace
}  // namespace pocket::testing
