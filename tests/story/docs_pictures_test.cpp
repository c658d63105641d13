// The pictures in docs/ are what `make docs` makes from this build: each
// one made again into a temporary folder equals the one kept, pixel for
// pixel, but for the task bar's clock, which shows the minute it was taken.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "display/taskbar.h"
#include "support/device_fixture.h"
#include "support/png_file.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;

// The part of the task bar the clock may take, whatever the time: the right
// of the bar, OK button included.
constexpr int kClockLeft = 120;

bool IsClock(int x, int y) { return y < display::kTaskBarHeight && x >= kClockLeft; }

// Where two pictures differ outside the clock: "" when nowhere.
std::string Difference(const fs::path& kept, const fs::path& made) {
  auto a = ReadPng(kept), b = ReadPng(made);
  if (!a || !b) return "cannot read " + (a ? made : kept).string();
  if (a->width != b->width || a->height != b->height) return "another size";
  int differing = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (!IsClock(x, y) && a->At(x, y) != b->At(x, y) && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
  return differing ? std::to_string(differing) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
                         std::to_string(firstY) + ")"
                   : "";
}

class DocsPictures : public DeviceTest {};

TEST_F(DocsPictures, AreWhatMakeDocsMakes) {
  const fs::path made = device() / "docs";
  const std::string command = "cd " POCKET_SOURCE_DIR " && DOCS='" + made.string() +
                              "' bash tools/docs.sh " POCKET_BUILD_DIR " >'" + (device() / "docs.log").string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tools/docs.sh failed: see " << command;
  const fs::path kept = fs::path(POCKET_SOURCE_DIR) / "docs";
  int compared = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kept)) {
    if (entry.path().extension() != ".png") continue;
    const fs::path relative = fs::relative(entry.path(), kept);
    ++compared;
    if (!fs::exists(made / relative)) {
      ADD_FAILURE() << relative << " is not made by make docs";
      continue;
    }
    EXPECT_EQ(Difference(entry.path(), made / relative), "") << relative << " is not current: run make docs";
  }
  EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace pocket::testing
