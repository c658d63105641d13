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

// A row of the colour or the option table as the model holds it.
struct RowView {
  const wchar_t* key;
  const wchar_t* name;
  DWORD* value;
  DWORD defaultValue;
  bool html;  // stored as an HTML colour code
};

RowView ColourRow(int i) {
  ColorEntry& row = ColorTable[i];
  return {kColors, row.ValueName, &row.Color, row.DefaultColor, row.IsHtml != FALSE};
}
RowView OptionRow(int i) {
  MiscOption& row = MiscOptionTable[i];
  return {row.KeyPath, row.ValueName, &row.Value, row.DefaultValue, false};
}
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
  wchar_t code[8];
  swprintf(code, 8, L"#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return code;
}

TEST_F(TablesTest, ColoursAreStoredAsTheirRowSays) {
  LoadSettings();
  ColorTable[1].Color = 0x000000FF;  // Busy Status: a number
  ColorTable[4].Color = 0x000000FF;  // Calendar Today Background: an HTML code
  SaveSettings();
  EXPECT_EQ(StoredNumber(kColors, L"crMVBusy"), 255u);
  EXPECT_EQ(StoredText(kColors, L"CAV_TodayColor"), L"#FF0000");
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
  std::vector<Stored> deleted;
  std::vector<Stored> kept;  // still holding the seeded number
};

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
  if (c.unreadable) {
    const RowView unreadable = c.unreadable();
    EXPECT_EQ(*unreadable.value, unreadable.defaultValue) << unreadable.name;
  }
  *changed.value = changed.defaultValue;
  SaveSettings();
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
  Seed({{kCav, L"bUseThread", 0}, {kCv, L"bUseThread", 0}});
  LoadSettings();
  EXPECT_EQ(MiscOptionTable[20].Value, 0u);
  EXPECT_EQ(MiscOptionTable[21].Value, 0u);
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
    DWORD event;
    std::optional<DWORD> saved;
  };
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
      CRegistry registry;
      registry.OpenKey(HKEY_CURRENT_USER, kMain);
      registry.DeleteValue(L"TaskMonitorActive");
    }
    LoadSettings();
    if (c.set) MiscOptionTable[0].Value = *c.set;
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
  EXPECT_EQ(events, Lines{"event ALNotification.exe 2"});
  for (const RowView& row : c.rows()) {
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
