// Scripted runs of the control gallery: its own script reaches every control
// (what each reported is the status line's journal), and the entries of an
// open drop-down menu are found by their text while greyed ones stay inert.
#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/journal.h"
#include "support/png_file.h"
#include "support/script_run.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;

class GalleryTest : public ScriptRunTest {
 protected:
  GalleryTest() : ScriptRunTest("gallery", "gallery.status") {}
  static bool MenuTookTheForeground() {
    for (const auto& entry : journal::Read())
      if (entry.event == "window.foreground" && entry.fields["class"] == "#32768") return true;
    return false;
  }
};

TEST_F(GalleryTest, ItsScriptReachesEveryControl) {
  const fs::path shots = device() / "shots";
  std::string err;
  ASSERT_EQ(RunScript(GALLERY_SCRIPT, &err, "--shots '" + shots.string() + "'"), 0) << err;
  EXPECT_EQ(Statuses(), (std::vector<std::string>{
                            "Push: clicked", "Check: on", "Radio: Two", "Edit: Hello", "Up-down: 8", "Up-down: 7",
                            "Number: 7", "List: Plums", "Size: Large", "Name: Cy", "Name: C", "Name: ", "Name: D",
                            "Name: De", "Name: Dee", "Notes: 4 lines",
                            "Trackbar: 5", "Trackbar: 6", "Scroll bar: 2", "Tab: Third", "Menu: check off", "Color: #FF8000",
                            "Color: cancelled"}));
  // The shot shows the screen at its step: the task bar, "Plums" selected
  // under "Pears", the menu bar at the bottom.
  const std::optional<PngFile> shot = ReadPng(shots / "gallery.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 240);
  ASSERT_EQ(shot->height, 320);
  EXPECT_EQ(shot->At(2, 2), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(shot->At(90, 189), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(shot->At(90, 175), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(shot->At(120, 310), GetSysColor(COLOR_BTNFACE));
}

TEST_F(GalleryTest, MenuEntriesAreTappedByTheirTextWhileTheMenuIsOpen) {
  // What a caption not found is told from, the menu closed.
  const std::string kOnShow =
      " (visible: \"Color...\", \"Menu\", \"Push\", \"Check\", \"Choose...\", \"Group\", \"One\", \"Two\", "
      "\"First\", \"Second\", \"Third\")";
  const ScriptCase cases[] = {
      {"tap-text \"Menu\"\ntap-text \"Toggle check box\"\ntap-text \"Menu\"\ntap-text \"Quit\"\n", 0,
       {"Menu: check on"}, ""},
      // A greyed entry takes the tap and does nothing: the menu stays open.
      {"tap-text \"Menu\"\ntap-text \"Greyed item\"\ntap-text \"Quit\"\n", 0, {}, ""},
      {"tap-text \"Menu\"\nkey escape\ntap-text \"Quit\"\n", 1, {},
       "3: tap-text \"Quit\": nothing visible with the caption \"Quit\"" + kOnShow},
      {"tap-text \"Toggle check box\"\n", 1, {},
       "1: tap-text \"Toggle check box\": nothing visible with the caption \"Toggle check box\"" + kOnShow},
  };
  for (const ScriptCase& c : cases) {
    Check(c);
    EXPECT_FALSE(MenuTookTheForeground()) << c.steps;
  }
}

}  // namespace
}  // namespace pocket::testing
