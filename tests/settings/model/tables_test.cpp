#include "kernel/journal.h"
#include "model_fixture.h"
#include "settings.h"

namespace pocket::testing {
namespace {

using TablesTest = ModelTest;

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

// A colour equal to its default, or one that could not be read, is removed.
TEST_F(TablesTest, DefaultAndUnreadableColoursAreDeleted) {
  Seed({
      {kColors, L"crMVFree", 0x00123456},
      {kColors, L"CAV_FontColor", 0, L"#GG0000"},
      {kColors, L"CAV_BackGround", 0, L"#FFFFFF"},
      {kColors, L"TV_crLines", 0x00E3E3E3},
  });
  LoadSettings();
  EXPECT_EQ(ColorTable[0].Color, 0x00123456u);
  EXPECT_EQ(ColorTable[5].Color, ColorTable[5].DefaultColor);
  ColorTable[0].Color = ColorTable[0].DefaultColor;
  SaveSettings();
  for (const wchar_t* name : {L"crMVFree", L"CAV_FontColor", L"CAV_BackGround", L"TV_crLines"}) {
    EXPECT_EQ(StoredNumber(kColors, name), std::nullopt) << name;
    EXPECT_EQ(StoredText(kColors, name), std::nullopt) << name;
  }
}

TEST_F(TablesTest, ColourResetRemovesEveryStoredColour) {
  std::vector<Stored> stored;
  for (const ColorEntry& row : ColorTable) {
    if (row.IsHtml)
      stored.push_back({kColors, row.ValueName, 0, L"#010203"});
    else
      stored.push_back({kColors, row.ValueName, 0x00030201});
  }
  Seed(stored);
  LoadSettings();
  for (const ColorEntry& row : ColorTable) EXPECT_EQ(row.Color, 0x00030201u) << row.ValueName;
  ResetColorTable();
  for (const ColorEntry& row : ColorTable) EXPECT_EQ(row.Color, row.DefaultColor) << row.ValueName;
  journal::Clear();
  SaveSettings();
  int deleted = 0;
  for (const std::string& line : JournalLines()) deleted += line.rfind("delete Colors ", 0) == 0;
  EXPECT_EQ(deleted, COLOR_COUNT);
  for (const ColorEntry& row : ColorTable) {
    EXPECT_EQ(StoredNumber(kColors, row.ValueName), std::nullopt) << row.ValueName;
    EXPECT_EQ(StoredText(kColors, row.ValueName), std::nullopt) << row.ValueName;
  }
}

TEST_F(TablesTest, OptionEqualToItsDefaultIsDeleted) {
  Seed({{kCav, L"nCacheSize", 90}, {kCav, L"WeekNumberOffset", 2}});
  LoadSettings();
  EXPECT_EQ(MiscOptionTable[6].Value, 90u);
  MiscOptionTable[6].Value = 72;
  SaveSettings();
  EXPECT_EQ(StoredNumber(kCav, L"nCacheSize"), std::nullopt);
  EXPECT_EQ(StoredNumber(kCav, L"WeekNumberOffset"), 2u);
}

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

TEST_F(TablesTest, OptionResetRemovesEveryValueAndKeepsTheMonitorRegistered) {
  std::vector<Stored> stored;
  for (const MiscOption& row : MiscOptionTable) stored.push_back({row.KeyPath, row.ValueName, row.DefaultValue + 7});
  Seed(stored);
  LoadSettings();
  for (const MiscOption& row : MiscOptionTable) EXPECT_EQ(row.Value, row.DefaultValue + 7) << row.ValueName;
  ResetMiscOptionTable();
  journal::Clear();
  SaveSettings();
  for (const MiscOption& row : MiscOptionTable)
    EXPECT_EQ(StoredNumber(row.KeyPath, row.ValueName), std::nullopt) << row.ValueName;
  Lines events;
  for (const std::string& line : JournalLines())
    if (line.rfind("event ", 0) == 0) events.push_back(line);
  EXPECT_EQ(events, Lines{"event ALNotification.exe 2"});
}

}  // namespace
}  // namespace pocket::testing
