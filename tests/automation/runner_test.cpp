// Scripted runs of the demonstration program: each case is a script, the
// exit code of `pocket run`, what the program wrote to its status line and
// what was said on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "kernel/clock.h"
#include "kernel/journal.h"
#include "support/named_cases.h"
#include "support/png_file.h"
#include "support/script_run.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the demo program through ScriptRunTest with demo.status as its status file. Events returns
// the fields of the journal entries that have one event name, in journal order.
class DemoRunTest : public ScriptRunTest {
 protected:
  DemoRunTest() : ScriptRunTest("demo", "demo.status") {}
  std::vector<json> Events(const std::string& event) const {
    std::vector<json> fields;
    for (const auto& entry : journal::Read())
      if (entry.event == event) fields.push_back(entry.fields);
    return fields;
  }
};

TEST_F(DemoRunTest, StepsReachTheControlsThroughTheInputPath) {
  // Each case gives the script, the expected exit code, the statuses the program wrote and the
  // expected standard error. Errors name the script line of the failed step, and the steps before
  // it still ran, as the statuses of the failing cases show. A script that ends while the program
  // still waits for input fails with code 1 at its last line. Escape ends the run with code 3
  // rather than 0.
  const ScriptCase cases[] = {
      {"tap 1002\nanswer ok\n", 0, {"Hello, device"}, ""},
      {"tap-text \"Hello\"\nkey escape\n", 3, {"Hello, device"}, ""},
      {"type 1003 \"Ann\"\ntap 1004\ntype 1003 \"Bo\"\ntap-text \"Greet\"\nanswer ok\n", 0,
       {"Hello, Ann", "Hello, Bo"}, ""},
      {"select 1005 \"Blue\"\nselect 1005 6\nselect 1006 \"Large\"\nselect 1006 0\nanswer ok\n", 0,
       {"Colour Blue", "Colour Black", "Size Large", "Size Small"}, ""},
      {"# comments and blank lines\n\ntap 1007\nanswer yes\ntap 1007\nanswer no\nanswer ok\n", 0,
       {"Kept", "Dropped"}, ""},
      {"wait 30\ntap 1002\n", 1, {"Hello, device"},
       "2: the script is done and the program waits for input: ended"},
      {"tap 1002\ntap 4242\ntap 1002\n", 1, {"Hello, device"}, "2: tap 4242: no visible control with id 4242"},
      {"answer yes\n", 1, {}, "1: answer yes: nothing to answer yes to"},
      {"tap-text \"Nowhere\"\n", 1, {},
       "1: tap-text \"Nowhere\": nothing visible with the caption \"Nowhere\" (visible: \"Hello\", \"Ask\", \"Greet\")"},
      {"select 1005 \"Purple\"\n", 1, {}, "1: select 1005 \"Purple\": no item \"Purple\""},
      {"select 1002 1\n", 1, {}, "1: select 1002 1: control 1002 is not a list or combo box"},
  };
  for (const auto& c : cases) Check(c);
}

// A display named but not there: said, with why, and the run goes on
// headless, saying how to end it rather than waiting unseen for a window.
TEST_F(DemoRunTest, ADisplayThatCannotBeOpenedIsSaidAndTheRunGoesOnHeadless) {
  // DISPLAY names a display that cannot be opened and WAYLAND_DISPLAY is removed, yet the run must
  // still end with code 0.
  setenv("DISPLAY", ":4711", 1);
  unsetenv("WAYLAND_DISPLAY");
  std::string err;
  EXPECT_EQ(Pocket("run --virtual-time " + BinaryPath("demo").string() + " timer", nullptr, &err), 0);
  // Unset straight after the run so the variable does not reach later tests.
  unsetenv("DISPLAY");
  // The reason in parentheses and the command that ends the run may be any text; the rest of both
  // lines must match exactly.
  EXPECT_TRUE(std::regex_match(err, std::regex("pocket: cannot open the display :4711 \\(.+\\): demo runs without a "
                                               "window\npocket: demo \\(pid [0-9]+\\) waits for input with no "
                                               "screen and no script; end it with: .*\n")))
      << err;
}

// What a user could not do as the script says, or a script nobody can read:
// the run ends there with exit code 1, saying where and why; the steps before
// it were done, none after it.
enum class ScriptFile { kWritten, kMissing, kFolder };

// One failing run: the demo's arguments, the steps, the statuses expected before the failure, and
// the reason expected at the end of the error line.
struct FailureCase {
  const char* name;
  ScriptFile script;
  const char* arguments;  // the demo's command line ("faults": ArrangeFaults)
  const char* steps;
  std::vector<std::string> statuses;
  const char* why;
};

// Each reason is what follows the error prefix. For written scripts it starts with the failing
// line's number; for unreadable scripts it is the system's reason for the failed read.
const FailureCase kFailures[] = {
    {"DisabledControl", ScriptFile::kWritten, "faults", "tap 1002\ntap 1004\ntap 1002\n", {"Hello, device"},
     "2: tap 1004: control 1004 is disabled"},
    {"ControlOffTheScreen", ScriptFile::kWritten, "faults", "tap 1007\n", {}, "1: tap 1007: control 1007 is outside the screen"},
    // The tap on the arrow lands on the button over it.
    {"ListThatDidNotDrop", ScriptFile::kWritten, "faults", "select 1006 \"Large\"\ntap 1002\n", {"Hello, device"},
     "1: select 1006 \"Large\": its list did not drop"},
    {"FocusNotTaken", ScriptFile::kWritten, "", "type 1001 \"x\"\n", {}, "1: type 1001 \"x\": the control did not take the focus"},
    {"NotAnUpDown", ScriptFile::kWritten, "", "updown 1002 up\n", {}, "1: updown 1002 up: control 1002 is not an up-down control"},
    {"ShotThatCannotBeWritten", ScriptFile::kWritten, "", "shot /dev/null/demo.png\ntap 1002\n", {},
     "1: shot /dev/null/demo.png: cannot write /dev/null/demo.png"},
    {"ScriptMissing", ScriptFile::kMissing, "", "", {}, "No such file or directory"},
    {"ScriptIsAFolder", ScriptFile::kFolder, "", "", {}, "is a directory"},
};

class DemoRunFailure : public DemoRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DemoRunFailure, EndsTheRunSayingWhereAndWhy) {
  const FailureCase& c = GetParam();
  // A directory at the steps file's path makes reading the script fail, while kMissing leaves
  // nothing at that path.
  if (c.script == ScriptFile::kFolder) fs::create_directory(StepsFile());
  std::string err;
  // Written cases go through RunSteps, which writes the steps first; the other cases run whatever
  // is at the path.
  const int code = c.script == ScriptFile::kWritten ? RunSteps(c.steps, &err, "", c.arguments)
                                                    : RunScript(StepsFile(), &err, "", c.arguments);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Statuses(), c.statuses);
  // Step failures are prefixed with the script file and a colon, and the reason then starts with
  // the line number. Read failures instead say the script could not be read.
  const std::string where = c.script == ScriptFile::kWritten
                                ? "pocket: " + StepsFile().string() + ":"
                                : "pocket: run: cannot read the script " + StepsFile().string() + ": ";
  EXPECT_EQ(err, where + c.why + "\n");
}

INSTANTIATE_TEST_SUITE_P(Steps, DemoRunFailure, ::testing::ValuesIn(kFailures), CaseName());

TEST_F(DemoRunTest, AHeadlessRunWithoutAScriptSaysOnceHowToEndIt) {
  std::string err;
  ASSERT_EQ(Pocket("run --headless --virtual-time " + BinaryPath("demo").string() + " timer",
                   nullptr, &err),
            0)
      << err;
  // \1 repeats the pid, so the stop hint names the same process, and matching the whole of
  // standard error shows that the line appears only once.
  EXPECT_TRUE(std::regex_match(
      err, std::regex("pocket: demo \\(pid ([0-9]+)\\) waits for input with no screen and no script; end it with: pocket stop "
                      "\\1, or Ctrl\\+C\n")))
      << err;
}

TEST_F(DemoRunTest, AMessageBoxAnswerReturnsToItsCallerAndIsJournalled) {
  std::string err;
  // Each answer returns to the code that asked, as the statuses Dropped and then Kept show. Each
  // is also journalled as a messagebox event carrying the box's text and caption.
  ASSERT_EQ(RunSteps("tap 1007\nanswer no\ntap 1007\nanswer yes\nanswer ok\n", &err), 0) << err;
  EXPECT_EQ(Events("messagebox"),
            (std::vector<json>{{{"text", "Keep this answer?"}, {"caption", "Demo"}, {"answer", "no"}},
                               {{"text", "Keep this answer?"}, {"caption", "Demo"}, {"answer", "yes"}}}));
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"Dropped", "Kept"}));
}

TEST_F(DemoRunTest, ShotsArePngFilesOfTheScreen) {
  std::string err;
  const fs::path shots = device() / "shots";
  // --shots sets the folder that shot file names are relative to; sub/question.png also needs its
  // subfolder, which the run creates.
  ASSERT_EQ(RunSteps("shot demo.png\ntap 1007\nshot sub/question.png\nanswer yes\nanswer ok\n", &err,
                "--shots '" + shots.string() + "'"),
            0)
      << err;
  // Every shot must be a 240 by 320 PNG, and the points are compared against the system caption
  // and window colours rather than fixed values.
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION), window = GetSysColor(COLOR_WINDOW);
  // The task bar on top of both; the question box, its caption and icon, over the
  // dialog's empty space in the second only.
  const struct {
    const char* file;
    int x, y;
    COLORREF colour;
  } points[] = {
      {"demo.png", 2, 2, caption},           {"demo.png", 120, 128, window},
      {"demo.png", 20, 168, window},         {"sub/question.png", 2, 2, caption},
      {"sub/question.png", 120, 128, caption}, {"sub/question.png", 20, 168, caption},
  };
  for (const auto& point : points) {
    SCOPED_TRACE(::testing::Message() << point.file << " at " << point.x << "," << point.y);
    const std::optional<PngFile> png = ReadPng(shots / point.file);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 240);
    ASSERT_EQ(png->height, 320);
    EXPECT_EQ(png->At(point.x, point.y), point.colour);
  }
}

TEST_F(DemoRunTest, VirtualTimeRunsSleepsAndTimersAtOnce) {
  std::string err;
  ASSERT_EQ(Pocket("run --headless --virtual-time " + BinaryPath("demo").string() + " timer",
                   nullptr, &err),
            0)
      << err;
  std::vector<int64_t> times;
  for (const auto& entry : journal::Read()) {
    if (entry.event != "demo.time") continue;
    int64_t at = 0;
    ASSERT_TRUE(clock::Parse(entry.time, at));
    times.push_back(at);
    // What the program saw is the journal's own device time.
    EXPECT_EQ(entry.fields["time"], entry.time.substr(11));
  }
  // Three entries, 2000 ms and 62000 ms after the first in journal device time, even though
  // virtual time makes the run end without real waiting.
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[1] - times[0], 2000);
  EXPECT_EQ(times[2] - times[0], 62000);
}

}  // namespace
}  // namespace pocket::testing
