#include "page_run.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

namespace pocket::testing {

void PageRun::SetUp() {
  DeviceTest::SetUp();
  ASSERT_EQ(Pocket("init"), 0);
  // No main application to restart: the runs stay within the wizard.
  ASSERT_EQ(Pocket("reg delete \"HKLM\\SOFTWARE\\Apps\\Velmor Almanor 4\" InstallDir"), 0);
}

int PageRun::Run(const PageRunCase& c, std::string* err) {
  for (const char* value : c.seed) EXPECT_EQ(Pocket(std::string("reg set ") + value), 0) << value;
  const std::filesystem::path file = device() / "pages.script";
  std::ofstream(file) << c.script;
  std::string out, error;
  int code = Pocket("run --virtual-time --shots '" + device().string() + "' --script " + file.string() + " ALSettings tabbed", &out, &error);
  if (err) *err = error;
  std::filesystem::remove(file);  // the device keeps nothing of the run but what the programs left
  return code;
}

void PageRun::CheckStored(const std::vector<Expected>& stored) {
  for (const Expected& e : stored) {
    std::string out;
    int code = Pocket(std::string("reg get ") + e.value, &out);
    if (!e.data) {
      EXPECT_NE(code, 0) << e.value << " holds " << out;
      continue;
    }
    EXPECT_EQ(code, 0) << e.value;
    EXPECT_EQ(out, std::string(e.data) + "\n") << e.value;
  }
}

// Finish stores what the pages show once the case's script has run.
TEST_P(PageRuns, FinishStoresWhatThePagesShow) {
  const PageRunCase& c = GetParam();
  std::string err;
  ASSERT_EQ(Run(c, &err), 0) << err;
  CheckStored(c.stored);
}

}  // namespace pocket::testing
