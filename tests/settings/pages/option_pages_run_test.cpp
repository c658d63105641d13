// The option pages end to end: what a user does on them, and what Finish
// stores; pages never opened keep their settings exactly as loaded.
#include <gtest/gtest.h>

#include <fstream>

#include "page_run.h"

namespace pocket::testing {
namespace {

// Each case gives a test name, the registry values to set before the run, a script of user
// actions, and the values expected in the registry afterwards. The scripts open pages by tapping
// their names, pick list entries by shown text or by number, type into fields and toggle buttons
// by control id, and press spin arrows; most end by tapping Finish. Only the listed values are
// checked, so each case pins down just the settings it names. Several cases store a value that a
// list or a field cannot show, so what Finish writes back depends on whether the page was opened.
const PageRunCase kCases[] = {
    {"ReminderOutsideTheListStoresFifteen",
     {PREFS_CAV "ReminderDefaultTime --dword 20"},
     "tap-text \"General\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "ReminderDefaultTime", "15"}}},
    {"ReminderChosen",
     {},
     "tap-text \"General\"\nselect 1018 \"30 min\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "ReminderDefaultTime", "30"}}},
    {"NoReminder",
     {},
     "tap-text \"General\"\nselect 1018 \"None\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "ReminderDefaultTime", "949998"}}},
    {"CustomSearchDelaySurvivesADetour",
     {PREFS "SearchTimer --dword 750"},
     "tap-text \"General\"\nselect 1320 \"Immediate\"\nselect 1320 \"Custom Delay\"\ntap-text \"Finish\"\n",
     {{PREFS "SearchTimer", "750"}}},
    {"SearchDelayImmediate",
     {PREFS "SearchTimer --dword 750"},
     "tap-text \"General\"\nselect 1320 \"Immediate\"\ntap-text \"Finish\"\n",
     {{PREFS "SearchTimer", "0"}}},
    {"SearchDelayLonger",
     {},
     "tap-text \"General\"\nselect 1320 \"Longer Delay\"\ntap-text \"Finish\"\n",
     {{PREFS "SearchTimer", "2000"}}},
    {"DayViewMidnightIsCurrentTime",
     {PREFS_CAV "DVFirstApptDisplay --dword 0", PREFS_CAV "DStartTimeDisplay --dword 9"},
     "select 1040 2\ntap-text \"Finish\"\n",
     {{PREFS_CAV "DVFirstApptDisplay", "0"}, {PREFS_CAV "DStartTimeDisplay", "0"}}},
    {"DayViewHour",
     {PREFS_CAV "DVFirstApptDisplay --dword 0", PREFS_CAV "DStartTimeDisplay --dword 0"},
     "select 1040 15\ntap-text \"Finish\"\n",
     {{PREFS_CAV "DVFirstApptDisplay", "0"}, {PREFS_CAV "DStartTimeDisplay", "13"}}},
    {"FirstAppointmentKeepsTheHour",
     {PREFS_CAV "DVFirstApptDisplay --dword 0", PREFS_CAV "DStartTimeDisplay --dword 14"},
     "select 1040 \"First Appointment\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "DVFirstApptDisplay", "1"}, {PREFS_CAV "DStartTimeDisplay", "14"}}},
    // Lists whose stored value lies outside them, never touched: the value
    // nobody changed is kept, not overwritten with -1.
    {"ListsLeftWithoutSelectionKeepTheirValues",
     {PREFS_CAV "HourStartWork --dword 30", PREFS_CAV "HourEndWork --dword 24", PREFS_CAV "DVFirstApptDisplay --dword 0",
      PREFS_CAV "DStartTimeDisplay --dword 40", PREFS "Agenda_Paging --dword 7"},
     "tap-text \"Paging\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "HourStartWork", "30"},
      {PREFS_CAV "HourEndWork", "24"},
      {PREFS_CAV "DVFirstApptDisplay", "0"},
      {PREFS_CAV "DStartTimeDisplay", "40"},
      {PREFS "Agenda_Paging", "7"}}},
    {"WorkingHoursChosen",
     {},
     "select 1035 6\nselect 1037 19\ntap-text \"Finish\"\n",
     {{PREFS_CAV "HourStartWork", "6"}, {PREFS_CAV "HourEndWork", "19"}}},
    // Typing into the end hour's own field changes nothing stored.
    {"EndHourFieldIsNeverRead",
     {},
     "type 1001 \"23\"\ntap-text \"Finish\"\n",
     {{PREFS_CAV "HourEndWork", "17"}}},
    {"CheckBoxOnAnOpenedPageComesBackAsOne",
     {PREFS_TV "TV_ShowCheckbox --dword 5"},
     "tap-text \"Tasks\"\ntap-text \"Finish\"\n",
     {{PREFS_TV "TV_ShowCheckbox", "1"}}},
    {"CheckBoxOnAnUnopenedPageStaysAsLoaded",
     {PREFS_TV "TV_ShowCheckbox --dword 5"},
     "tap-text \"Finish\"\n",
     {{PREFS_TV "TV_ShowCheckbox", "5"}}},
    {"CheckBoxTurnedOff",
     {},
     "tap-text \"Tasks\"\ntap 1039\ntap-text \"Finish\"\n",
     {{PREFS_TV "TV_ShowCheckbox", "0"}}},
    {"RadioPairs",
     {},
     "tap-text \"Globals\"\ntap 1011\ntap 1013\ntap-text \"General\"\ntap 1022\ntap 1026\ntap-text \"Finish\"\n",
     {{PREFS "bUseIconTabs", "0"},
      {PREFS "2002XBoxClose", "1"},
      {PREFS_CAV "UseTimeDlgAlways", "0"},
      {PREFS_CAV "ShowCatColorBackground", "1"},
      {PREFS_AV "ShowCatColorBackground", "1"}}},
    {"ContactFormatChosen",
     {},
     "tap-text \"Contacts\"\nselect 1062 \"By Company\"\ntap-text \"Finish\"\n",
     {{PREFS_CV "CV_DisplayFormat", "2"}}},
    {"VolumeComesBackAsAMultipleOf257",
     {PREFS_AV "AlarmNoteVolume --dword 1000"},
     "tap-text \"Notes\"\ntap-text \"Finish\"\n",
     {{PREFS_AV "AlarmNoteVolume", "771"}}},
    {"FullVolumeStaysFull",
     {},
     "tap-text \"Notes\"\ntap-text \"Finish\"\n",
     {{PREFS_AV "AlarmNoteVolume", "65535"}}},
    {"ZoomOutsideTheListStoresHundred",
     {PREFS_AV "N_ZoomLevel --dword 120"},
     "tap-text \"Notes\"\ntap-text \"Finish\"\n",
     {{PREFS_AV "N_ZoomLevel", "100"}}},
    {"NoteModes",
     {},
     "tap-text \"Notes\"\ntap 1070\ntap 1072\nselect 1067 \"300\"\ntap-text \"Finish\"\n",
     {{PREFS_AV "N_NewNoteMode", "1"}, {PREFS_AV "N_ViewNoteMode", "0"}, {PREFS_AV "N_ZoomLevel", "300"}}},
    {"ClearedSizeFieldStoresMinusEleven",
     {PREFS_COLORS "CV_FontSize --dword 0xFFFFFFFE"},
     "tap-text \"Fonts\"\ntype 1087 \"\"\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "CV_FontSize", "4294967285"}}},
    {"UpArrowStopsAtTwenty",
     {PREFS_COLORS "m_DetailSize --dword 19"},
     "tap-text \"Fonts\"\nupdown 1109 up\nupdown 1109 up\nupdown 1109 up\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "m_DetailSize", "20"}}},
    {"TypedSizeIsStoredAsTyped",
     {},
     "tap-text \"Fonts\"\ntype 1088 \"40\"\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "TV_FontSize", "29"}}},
    {"FontNameInOtherLetterCaseSelectsTheFamily",
     {PREFS_COLORS "CAV_Font --sz tahoma"},
     "tap-text \"Fonts\"\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "CAV_Font", "Tahoma"}}},
    {"UnknownFontIsKept",
     {PREFS_COLORS "TV_Font --sz Nonesuch"},
     "tap-text \"Fonts\"\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "TV_Font", "Nonesuch"}}},
    {"FontChosen",
     {},
     "tap-text \"Fonts\"\nselect 1102 \"Courier New\"\ntap-text \"Finish\"\n",
     {{PREFS_COLORS "CV_Font", "Courier New"}}},
    {"FiveDigitLongDistancePrefixKeepsFour",
     {},
     "tap-text \"Dialing\"\ntype 1056 \"12345\"\ntype 1054 \"0011223344556677889900\"\ntap-text \"Finish\"\n",
     {{PREFS_CV "CV_LongDistance", "1234"}, {PREFS_CV "CV_DialInternational", "0011223344556677889"}}},
    {"PagingChosen",
     {},
     "tap-text \"Paging\"\nselect 1305 \"Scroll by Line\"\ntap-text \"Finish\"\n",
     {{PREFS "CV_Paging", "0"}, {PREFS "Agenda_Paging", "1"}}},
};

// Each entry runs as its own PageRuns test, so one failing case leaves the others to run. Some
// expected numbers follow from conversions on the pages. A volume of 1000 shows as slider step 3
// and comes back as 3 × 257 = 771, while 65535 is 255 × 257 and survives unchanged. A font size is
// stored as its offset from eleven, so a cleared field stores 0 − 11, written as the unsigned
// 4294967285, and a typed 40 stores 29. On the day view list, number 2 stores hour 0 and number 15
// stores 13.
INSTANTIATE_TEST_SUITE_P(OptionPages, PageRuns, ::testing::ValuesIn(kCases), CaseName());

// Wizard mode reaches pages 0 to 6 only; the settings of the others are saved
// as loaded, however far from their lists' entries.
TEST_F(PageRun, WizardModeKeepsTheSettingsOfPagesItNeverShows) {
  // The values are chosen so that any page that rewrote them from its controls would change them.
  // ASSERT_EQ stops the test at the first reg set that does not return 0, before the wizard runs.
  for (const char* value : {PREFS_COLORS "CAV_Font --sz Nonesuch", PREFS_COLORS "CV_FontSize --dword 77",
                            PREFS "Agenda_Paging --dword 9", PREFS "ClearType --dword 5"})
    ASSERT_EQ(Pocket(std::string("reg set ") + value), 0);
  // The script goes into the device directory under a fixed name, so each run of this test
  // overwrites it.
  const std::filesystem::path file = device() / "wizard.script";
  // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before the run below reads it. The script holds one Next and then Finish, so the wizard
  // passes through only its first pages.
  std::ofstream(file) << "tap-text \"Next >\"\ntap-text \"Finish\"\n";
  // A nonzero exit fails the test here, before any stored value is compared.
  ASSERT_EQ(Pocket("run --virtual-time --script " + file.string() + " ALSettings"), 0);
  // All four must read back exactly as set above, the size and the paging as the decimal form of
  // their dwords.
  CheckStored({{PREFS_COLORS "CAV_Font", "Nonesuch"},
               {PREFS_COLORS "CV_FontSize", "77"},
               {PREFS "Agenda_Paging", "9"},
               {PREFS "ClearType", "5"}});
}

}  // namespace
}  // namespace pocket::testing
