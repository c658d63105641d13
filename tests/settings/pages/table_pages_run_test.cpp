// The Colors, Miscellaneous, Tabs and Contact Order pages end to end: what a
// user does on them, and what Finish stores.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "page_run.h"

namespace pocket::testing {
namespace {

// Script lines that open a page by its tab's text or press Finish; cases are built by joining
// these literals with their own lines.
#define COLORS "tap-text \"Colors\"\n"
#define MISC "tap-text \"Miscellaneous\"\n"
#define FINISH "tap-text \"Finish\"\n"
// The Calendar Today Background row, stored as an HTML code.
#define TODAY "select 1079 4\n"
// Options are chosen in the list by their row text rather than their index.
#define CACHE_SIZE "select 1097 \"Calendar Cache size (in days)\"\n"
#define TASK_MONITOR "select 1097 \"Task Monitor Active on Sync\"\n"

// One run per row: the seeds, the script, then the values checked after Finish, a null data
// meaning the value must be absent. Traced colours: a row stored as a number keeps a COLORREF, red
// in the low byte, so #FF0000 reads back as 255; a code equal to the row's default, #F6FFA6 as the
// chooser test shows, deletes the seeded #123456; a reset answered yes removes both the typed and
// the seeded values, while no keeps the typed one.
const PageRunCase kCases[] = {
    {"TypedCodeWithNoRowChangesNoRow", {}, COLORS "type 1081 \"#FF0000\"\n" TODAY FINISH,
     {{PREFS_COLORS "CAV_TodayColor", nullptr}}},
    {"TypedCodeLandsInTheRow", {}, COLORS TODAY "type 1081 \"#FF0000\"\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#FF0000"}}},
    {"MovingBetweenRowsKeepsATypedColour", {}, COLORS TODAY "type 1081 \"#FF0000\"\nselect 1079 5\ntype 1081 \"#00FF00\"\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#FF0000"}, {PREFS_COLORS "CAV_FontColor", "#00FF00"}}},
    {"NumberRowStoredAsNumber", {}, COLORS "select 1079 1\ntype 1081 \"#FF0000\"\n" FINISH,
     {{PREFS_COLORS "crMVBusy", "255"}}},
    {"ColourEqualToItsDefaultIsRemoved", {PREFS_COLORS "CAV_TodayColor --sz '#123456'"},
     COLORS TODAY "type 1081 \"#F6FFA6\"\n" FINISH, {{PREFS_COLORS "CAV_TodayColor", nullptr}}},
    {"CodeLongerThanNineCharacters", {}, COLORS TODAY "type 1081 \"#00FF00FFFF\"\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#00FF00"}}},
    {"InvalidCodeChangesNothing", {PREFS_COLORS "CAV_TodayColor --sz '#123456'"}, COLORS TODAY "type 1081 \"#12345G\"\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#123456"}}},
    {"ResetAnsweredYesWithARow", {PREFS_COLORS "crMVBusy --dword 255"},
     COLORS TODAY "type 1081 \"#FF0000\"\ntap 1084\nanswer yes\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", nullptr}, {PREFS_COLORS "crMVBusy", nullptr}}},
    {"ResetAnsweredNo", {}, COLORS TODAY "type 1081 \"#FF0000\"\ntap 1084\nanswer no\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#FF0000"}}},
    {"ResetWithoutARow", {PREFS_COLORS "CAV_TodayColor --sz '#123456'"}, COLORS "tap 1084\nanswer yes\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", nullptr}}},
    // Without a row "Choose..." opens nothing: Finish is still within reach.
    {"ChooseWithoutARowDoesNothing", {}, COLORS "tap 1085\n" FINISH, {{PREFS_COLORS "CAV_TodayColor", nullptr}}},
    {"ChooseWithARow", {}, COLORS TODAY "tap 1085\ntype 706 \"0\"\ntype 707 \"0\"\ntype 708 \"255\"\nanswer ok\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", "#0000FF"}}},
    {"ChooseCancelled", {}, COLORS TODAY "tap 1085\ntype 706 \"0\"\nanswer cancel\n" FINISH,
     {{PREFS_COLORS "CAV_TodayColor", nullptr}}},

    {"CacheSizeWrapsFromTheTopToZero", {}, MISC CACHE_SIZE "type 1096 \"32000\"\nupdown 1103 up\n" FINISH,
     {{PREFS_CAV "nCacheSize", "0"}}},
    {"NumberAboveTheArrowsRangeStoredAsTyped", {}, MISC CACHE_SIZE "type 1096 \"40000\"\n" FINISH,
     {{PREFS_CAV "nCacheSize", "40000"}}},
    {"DeletingAllDigitsStoresZero", {}, MISC CACHE_SIZE "type 1096 \"\"\n" FINISH, {{PREFS_CAV "nCacheSize", "0"}}},
    {"TextThatIsNoNumberStoresZero", {}, MISC CACHE_SIZE "type 1096 \"abc\"\n" FINISH, {{PREFS_CAV "nCacheSize", "0"}}},
    {"TypingWithNoOptionSelectedChangesNoOption", {}, MISC "type 1096 \"55\"\n" CACHE_SIZE FINISH,
     {{PREFS_CAV "nCacheSize", nullptr}}},
    {"OptionSetToItsDefaultIsRemoved", {PREFS_CAV "nCacheSize --dword 90"}, MISC CACHE_SIZE "type 1096 \"72\"\n" FINISH,
     {{PREFS_CAV "nCacheSize", nullptr}}},
    {"EnabledTurnedOff", {}, MISC TASK_MONITOR "tap 1316\n" FINISH, {{PREFS "TaskMonitorActive", "0"}}},
    {"ResetAfterTurningOff", {PREFS_CV "bUseThread --dword 0"},
     MISC TASK_MONITOR "tap 1316\ntap 1098\nanswer yes\n" FINISH,
     {{PREFS "TaskMonitorActive", nullptr}, {PREFS_CV "bUseThread", nullptr}}},

    {"EmailAddressMovedToTheTop", {},
     "tap-text \"Contact Order\"\nselect 1193 \"Email Address\"\nupdown 1315 up\nupdown 1315 up\nupdown 1315 up\n"
     "updown 1315 up\nupdown 1315 up\n" FINISH,
     {{PREFS_CV "CV_dwNumber1Type", "8"},
      {PREFS_CV "CV_dwNumber2Type", "4"},
      {PREFS_CV "CV_dwNumber3Type", "5"},
      {PREFS_CV "CV_dwNumber4Type", "6"},
      {PREFS_CV "CV_dwNumber5Type", "7"}}},
    {"DownOnTheLastEntryChangesNothing", {},
     "tap-text \"Contact Order\"\nselect 1193 4\nupdown 1315 down\n" FINISH,
     {{PREFS_CV "CV_dwNumber4Type", "7"}, {PREFS_CV "CV_dwNumber5Type", "8"}}},
    {"ThreeTabs", {PREFS "lTabs --sz Calendar\xE2\x80\xA6Tasks\xE2\x80\xA6Notes"},
     "tap-text \"Tabs\"\nselect 1193 2\nupdown 1194 down\nselect 1193 0\nupdown 1194 down\n" FINISH,
     {{PREFS "lTabs", "Tasks\xE2\x80\xA6" "Calendar\xE2\x80\xA6Notes\xE2\x80\xA6\xE2\x80\xA6"}}},
    {"AContactOrderMoveRewritesTheTabs", {PREFS "lTabs --sz Calendar\xE2\x80\xA6Tasks"},
     "tap-text \"Contact Order\"\nselect 1193 1\nupdown 1315 up\n" FINISH,
     {{PREFS "lTabs", "Calendar\xE2\x80\xA6Tasks\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6"}}},
    {"TabsNotDefinedAreNeverWritten", {}, "tap-text \"Tabs\"\nupdown 1194 up\ntap-text \"Contact Order\"\nupdown 1315 down\n" FINISH,
     {{PREFS "lTabs", nullptr}}},
};

// Traced from the rows: 32000 plus one up step wraps to 0, yet 40000 typed directly is kept; a
// seeded 90 typed back to the default 72 is removed. Five up steps from Email Address, whose code
// 8 the last slot shows, store 8 first and shift 4 to 7 down one slot. Both tab expectations write
// five names, empty ones included; in ThreeTabs the first down on the last row is refused and the
// second swaps Calendar and Tasks.
INSTANTIATE_TEST_SUITE_P(TablePages, PageRuns, ::testing::ValuesIn(kCases), CaseName());

// The monitor's start at the end of a sync follows "Task Monitor Active on Sync".
TEST_F(PageRun, TheMonitorsSyncStartFollowsTheOption) {
  std::string list;
  // The two runs share the device's registry: the first tap turns the option off, so the monitor's
  // entry is gone from the notification list, and the same tap in the second run, starting from
  // the stored 0, turns it back on.
  ASSERT_EQ(Run({"", {}, MISC TASK_MONITOR "tap 1316\n" FINISH, {}}), 0);
  ASSERT_EQ(Pocket("notify list", &list), 0);
  EXPECT_EQ(list.find("ALNotification.exe"), std::string::npos) << list;
  ASSERT_EQ(Run({"", {}, MISC TASK_MONITOR "tap 1316\n" FINISH, {}}), 0);
  ASSERT_EQ(Pocket("notify list", &list), 0);
  EXPECT_NE(list.find("ALNotification.exe"), std::string::npos) << list;
}

// The chooser starts at the row's colour, offered as the first custom colour.
TEST_F(PageRun, TheChooserStartsAtTheRowsColour) {
  // OK with nothing changed; the journal records the colour the chooser opened with, which for an
  // unseeded Today row is #F6FFA6.
  ASSERT_EQ(Run({"", {}, COLORS TODAY "tap 1085\nanswer ok\n" FINISH, {}}), 0);
  std::string journal;
  ASSERT_EQ(Pocket("journal --json", &journal), 0);
  EXPECT_NE(journal.find("\"color\":\"#F6FFA6\""), std::string::npos) << journal;
}

}  // namespace
}  // namespace pocket::testing
