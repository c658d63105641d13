/*
 * Checks what SaveSettings writes, deletes and announces. Most tests compare the journal's
 * registry and notification lines with an expected list; others read single values back from the
 * registry. Expected lists are built from per-key blocks of defaults, joined with operator+ in the
 * order a save visits the keys, with a test's edits spliced in where the save writes them. Each
 * test seeds or loads the model, changes fields directly, saves, and checks the journal or chosen
 * stored values.
 */
#include <cwchar>

#include "kernel/journal.h"
#include "model_fixture.h"
#include "settings.h"

namespace pocket::testing {
namespace {

using SaveTest = ModelTest;

// The left list is taken by value, so a chain such as a + b + c builds a new list and leaves the
// constant blocks untouched.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The plain settings as a fresh device saves them, key by key, in order.
const Lines kMainDefaults = {
    "set Main bUseIconTabs 1",  "set Main 2002XBoxClose 0", "set Main bAffiliations 1", "set Main bUseCatOnNew 0",
    "set Main RequirePassword 0", "set Main ClearType 0",   "set Main bAutoJournal 1", "set Main SearchTimer 1000",
    "set Main Agenda_Paging 1", "set Main WV_Paging 0",     "set Main Day_Paging 0",   "set Main NV_Paging 0",
    "set Main CV_Paging 2",     "set Main TV_Paging 2",
};
const Lines kCalendarDefaults = {
    "set CAV ReadBirthdays 0",
    "set CAV ReminderDefaultTime 15",
    "set CAV UseTimeDlgAlways 1",
    "set CAV CA_UseFirstDayInDateSelector 1",
    "set CAV CA_ShowWeekNumber 0",
    "set CAV bUseScrollbars 0",
    "set CAV HourStartWork 8",
    "set CAV HourEndWork 17",
    "set CAV DStartTimeDisplay 8",
    "set CAV DVFirstApptDisplay 1",
    "set CAV SummaryDlg 1",
    "set CAV ShowCatIcons 1",
    "set CAV ShowDuration 1",
    "set CAV bShowStatusBarsWV 1",
    "set CAV ShowCatColorBackground 0",
};
const Lines kTaskDefaults = {
    "set TV TV_ShowCheckbox 1", "set TV SummaryDlg 1",         "set TV ShowCatIcons 1",
    "set TV RowLines 1",        "set TV UseBold 1",            "set TV bPrioritizeNumbers 1",
    "set TV bShowDashedLines 1", "set TV ShowCatColorBackground 0",
};
// Strings are written even when empty, and they journal quoted, while numbers journal bare.
const Lines kContactDefaults = {
    "set CV CV_AreaCode \"512\"",
    "set CV CV_CountryCode \"\"",
    "set CV CV_DialInternational \"\"",
    "set CV CV_LongDistance \"\"",
    "set CV CV_Prefix \"\"",
    "set CV CV_DialAreaCode 0",
    "set CV CV_Dial 1",
    "set CV bContactsAlwaysShowSearch 0",
    "set CV bMoveExpandedCompanies 0",
    "set CV bEuropeanStyleCityZip 0",
    "set CV CV_DisplayFormatCompany 1",
    "set CV OpenOnCompare 1",
    "set CV CV_DisplayFormat 3",
    "set CV SummaryDlg 1",
    "set CV ShowCatIcons 1",
    "set CV RowLines 1",
    "set CV ShowCatColorBackground 0",
};
// These are written on a fresh device because 4 to 8 sum to 30. The contact-order cases show that
// this sum decides whether the five are written.
const Lines kContactOrderDefaults = {
    "set CV CV_dwNumber1Type 4", "set CV CV_dwNumber2Type 5", "set CV CV_dwNumber3Type 6",
    "set CV CV_dwNumber4Type 7", "set CV CV_dwNumber5Type 8",
};
const Lines kNoteDefaults = {
    "set AV N_ZoomLevel 100",    "set AV N_NewNoteMode 0",          "set AV N_ViewNoteMode 1",
    "set AV N_AlarmNoteUsesNewNoteMode 0", "set AV AlarmNoteVolume 65535", "set AV ShowCatColorBackground 0",
};
// Font names and sizes are journalled under the Colors key, not under their views' keys.
const Lines kFontDefaults = {
    "set Colors CAV_Font \"Tahoma\"", "set Colors TV_Font \"Tahoma\"",   "set Colors CV_Font \"Tahoma\"",
    "set Colors TV_FontSize 1",       "set Colors CV_FontSize 0",        "set Colors CAV_MVFontSize 0",
    "set Colors CAV_WVFontSize 0",    "set Colors CAV_WVDay1FontSize 2", "set Colors CAV_AVFontSize 1",
    "set Colors m_DetailSize 14",
};

// Clearing first drops entries left by seeding or loading, so only this save's calls are returned.
Lines SaveJournal() {
  journal::Clear();
  SaveSettings();
  return ModelTest::JournalLines();
}

// The save's registry writes are one transaction that lands at the flush;
// the journal still shows every call in the order it was made, the monitor's
// registration right after its option's row.
//
// Absent colours and options are deleted silently, so a fresh device's save
// journals only the plain settings and the monitor's registration.
TEST_F(SaveTest, FreshDeviceRegistersTheMonitorAndWritesEveryPlainSetting) {
  LoadSettings();
  const Lines expected = kMainDefaults + kCalendarDefaults + kTaskDefaults + kContactDefaults + kContactOrderDefaults +
                         kNoteDefaults + kFontDefaults + Lines{"event ALNotification.exe 2", "flush"};
  EXPECT_EQ(Joined(SaveJournal()), Joined(expected));
  EXPECT_EQ(StoredNumber(kCv, L"CV_DisplayFormat"), 3u);
  // lTabs stays absent because the tab order was never marked as moved.
  EXPECT_EQ(StoredText(kMain, L"lTabs"), std::nullopt);
}

TEST_F(SaveTest, EditedModelSavesEveryChangeInOrder) {
  const std::wstring e = L"\u2026";
  // CAV_TodayColor holds its own default and crAVLines holds text where a number belongs, so both
  // end up deleted. The contact order 4 to 8 is seeded so that the edit below can break the sum.
  Seed({
      {kMain, L"lTabs", 0, L"Calendar" + e + L"Tasks" + e + L"Contacts" + e + L"Notes" + e + L"Journal"},
      {kColors, L"crMVBusy", 0x00123456},
      {kColors, L"CAV_TodayColor", 0, L"#FF0000"},
      {kColors, L"crAVLines", 0, L"junk"},
      {kColors, L"szOverDueColor", 0, L"#00FF00"},
      {kMain, L"TaskMonitorActive", 1},
      {kCav, L"nCacheSize", 90},
      {kCav, L"ApptTimeStep", 15},
      {kCv, L"CV_dwNumber1Type", 4},
      {kCv, L"CV_dwNumber2Type", 5},
      {kCv, L"CV_dwNumber3Type", 6},
      {kCv, L"CV_dwNumber4Type", 7},
      {kCv, L"CV_dwNumber5Type", 8},
  });
  LoadSettings();
  std::wcscpy(TabNames[0], L"Tasks");
  std::wcscpy(TabNames[1], L"Calendar");
  // Swapping the first two names and raising the flag is what makes lTabs written, right after the
  // main defaults.
  TabOrderChanged = TRUE;
  ColorTable[1].Color = 0x000000FF;                 // Busy Status, a number
  ColorTable[4].Color = 0x00A6FFF6;                 // Calendar Today Background back to its default
  MiscOptionTable[0].Value = 0;                      // TaskMonitorActive off
  MiscOptionTable[6].Value = 72;                     // nCacheSize to its default
  MiscOptionTable[21].Value = 0;                     // contacts' bUseThread only
  Settings.CV_dwNumber2Type = 4;                     // 4, 4, 6, 7, 8: not a reordering

  const std::string E = "\u2026";
  // After the contact defaults, the five order values are deleted because 4+4+6+7+8 is 29, not 30.
  // szOverDueColor stays set because its default gives #FF0000, not #00FF00. The option rows come
  // last, each with the event right after TaskMonitorActive. ApptTimeStep 15 is written because
  // its default is 30.
  const Lines expected =
      kMainDefaults + Lines{"set Main lTabs \"Tasks" + E + "Calendar" + E + "Contacts" + E + "Notes" + E + "Journal\""} +
      kCalendarDefaults + kTaskDefaults + kContactDefaults +
      Lines{"delete CV CV_dwNumber1Type", "delete CV CV_dwNumber2Type", "delete CV CV_dwNumber3Type",
            "delete CV CV_dwNumber4Type", "delete CV CV_dwNumber5Type"} +
      kNoteDefaults +
      Lines{"set Colors crMVBusy 255", "delete Colors CAV_TodayColor", "delete Colors crAVLines",
            "set Colors szOverDueColor \"#00FF00\""} +
      kFontDefaults +
      Lines{"set Main TaskMonitorActive 0", "event ALNotification.exe 0", "delete CAV nCacheSize",
            "set CAV ApptTimeStep 15", "set CV bUseThread 0", "flush"};
  EXPECT_EQ(Joined(SaveJournal()), Joined(expected));
}

TEST_F(SaveTest, ContactOrderIsWrittenOnlyAsAWholeReordering) {
  struct Case {
    DWORD order[5];
    bool written;
  };
  const Case cases[] = {
      {{8, 7, 6, 5, 4}, true},
      {{4, 5, 6, 7, 8}, true},
      {{4, 4, 6, 7, 8}, false},
      {{4, 5, 6, 7, 9}, false},
      {{10, 5, 5, 5, 5}, true},  // the rule is the sum
  };
  const wchar_t* names[] = {L"CV_dwNumber1Type", L"CV_dwNumber2Type", L"CV_dwNumber3Type", L"CV_dwNumber4Type",
                            L"CV_dwNumber5Type"};
  for (const Case& c : cases) {
    // Reseeding 1 to 5 before each case makes an unwritten order show as all five values deleted,
    // not as values left over from the previous case.
    Seed({{kCv, names[0], 1}, {kCv, names[1], 2}, {kCv, names[2], 3}, {kCv, names[3], 4}, {kCv, names[4], 5}});
    DWORD* fields[] = {&Settings.CV_dwNumber1Type, &Settings.CV_dwNumber2Type, &Settings.CV_dwNumber3Type,
                       &Settings.CV_dwNumber4Type, &Settings.CV_dwNumber5Type};
    // No load here: only these five fields are set, straight into the model, before the save.
    for (int i = 0; i < 5; ++i) *fields[i] = c.order[i];
    SaveSettings();
    for (int i = 0; i < 5; ++i) {
      std::optional<DWORD> expected = c.written ? std::optional<DWORD>(c.order[i]) : std::nullopt;
      EXPECT_EQ(StoredNumber(kCv, names[i]), expected) << c.order[0] << c.order[1] << c.order[2] << c.order[3];
    }
  }
}

TEST_F(SaveTest, TabOrderIsRewrittenOnlyAfterAMoveAndWithNames) {
  const std::wstring e = L"\u2026";
  const std::wstring stored = L"A" + e + L"B" + e + L"C" + e + L"D" + e + L"E";
  Seed({{kMain, L"lTabs", 0, stored}});
  LoadSettings();
  std::wcscpy(TabNames[0], L"Z");  // changed without a move: not written
  SaveSettings();
  EXPECT_EQ(StoredText(kMain, L"lTabs"), stored);

  TabOrderChanged = TRUE;
  TabNames[0][0] = L'\0';  // no names to write
  SaveSettings();
  EXPECT_EQ(StoredText(kMain, L"lTabs"), stored);

  // TabOrderChanged is still TRUE from above. Slot 0 now holds E and slot 4 holds A, so the stored
  // list has its ends exchanged and the earlier Z is gone.
  std::wcscpy(TabNames[0], L"E");
  std::wcscpy(TabNames[4], L"A");
  SaveSettings();
  EXPECT_EQ(StoredText(kMain, L"lTabs"), L"E" + e + L"B" + e + L"C" + e + L"D" + e + L"A");
}

TEST_F(SaveTest, FullLengthTabNamesRoundTrip) {
  const std::wstring e = L"\u2026";
  std::wstring names[TAB_COUNT];
  std::wstring stored;
  for (int i = 0; i < TAB_COUNT; ++i) {
    // Each name is TAB_NAME_CHARS - 1 characters, the most a buffer of that size holds with its
    // terminator. Each name uses a different letter, so a shifted or cut name fails.
    names[i] = std::wstring(TAB_NAME_CHARS - 1, static_cast<wchar_t>(L'a' + i));
    // The separator goes before every name except the first.
    stored += (i ? e : L"") + names[i];
  }
  Seed({{kMain, L"lTabs", 0, stored}});
  LoadSettings();
  TabOrderChanged = TRUE;
  SaveSettings();
  EXPECT_EQ(StoredText(kMain, L"lTabs"), stored);
}

TEST_F(SaveTest, CategoryColourBackgroundGoesToAllFourKeys) {
  // With 0 under CAV and 1 under TV, all four keys hold 1 after a load and a save, so the 1 wins
  // over the 0.
  Seed({{kCav, L"ShowCatColorBackground", 0}, {kTv, L"ShowCatColorBackground", 1}});
  LoadSettings();
  SaveSettings();
  for (const wchar_t* key : {kCav, kTv, kCv, kAv}) EXPECT_EQ(StoredNumber(key, L"ShowCatColorBackground"), 1u);
}

// The list shows the formats in another order than the store keeps them:
// loading swaps into the list's order, saving back; other numbers pass as they are.
TEST_F(SaveTest, ContactFormatIsSwappedBetweenStoreAndList) {
  // Stored 0, 1, 2 and 3 map to list values 2, 3, 0 and 1, swapping the pairs 0/2 and 1/3. The
  // values 4, 7 and all-ones show that any other number passes both ways unchanged.
  const std::pair<DWORD, DWORD> cases[] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 4}, {7, 7}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const auto& [stored, inList] : cases) {
    Seed({{kCv, L"CV_DisplayFormat", stored}});
    LoadSettings();
    EXPECT_EQ(Settings.CV_DisplayFormat, inList) << stored;
    SaveSettings();
    EXPECT_EQ(StoredNumber(kCv, L"CV_DisplayFormat"), stored);
  }
}

// What the pages typed, at full capacity, is stored as typed.
TEST_F(SaveTest, FullCapacityStringsRoundTrip) {
  // 19 ones, four nines and 255 f's are the lengths this test treats as each field's full
  // capacity. wcscpy needs room for each of them plus its terminator.
  std::wcscpy(Settings.CV_DialInternational, std::wstring(19, L'1').c_str());
  std::wcscpy(Settings.CV_Prefix, L"9999");
  std::wcscpy(Settings.CV_Font, std::wstring(255, L'f').c_str());
  SaveSettings();
  EXPECT_EQ(StoredText(kCv, L"CV_DialInternational"), std::wstring(19, L'1'));
  EXPECT_EQ(StoredText(kCv, L"CV_Prefix"), L"9999");
  EXPECT_EQ(StoredText(kColors, L"CV_Font"), std::wstring(255, L'f'));
}

}  // namespace
}  // namespace pocket::testing
