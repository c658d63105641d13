/*
 * Runs the run_probe program under `pocket run` and checks what reached it and what came back. The
 * probe journals its argument and the environment that run's flags set, and the test reads that
 * record with journal::Read after the run. It also checks that the probe's exit code is passed
 * through and that a virtual clock lets a long sleep end at once. Each kind of failed run must
 * give one exact error line and exit 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "kernel/clock.h"
#include "kernel/journal.h"
#include "support/device_fixture.h"

namespace {

using nlohmann::json;

class PocketRunTest : public pocket::testing::DeviceTest {
 protected:
  std::string probe() const { return pocket::testing::BinaryPath("run_probe").string(); }
};

TEST_F(PocketRunTest, PassesTheCommandLineAndEnvironmentAndReturnsTheExitCode) {
  std::string shots = (device() / "shots").string();
  // 'two  words' keeps its two spaces. The probe sees a single argument (arguments is 1) holding
  // everything after the program, and each flag arrives as an environment value of "1". The exit
  // code 3 comes from "exit 3".
  ASSERT_EQ(Pocket("run --headless --virtual-time --shots '" + shots + "' " + probe() + " exit 3 'two  words'"), 3);
  auto entries = pocket::journal::Read();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].program, "run_probe");
  EXPECT_EQ(entries[0].fields, json({{"arguments", 1},
                                     {"command_line", "exit 3 two  words"},
                                     {"headless", "1"},
                                     {"virtual_time", "1"},
                                     {"shots", shots}}));
  // The shots folder exists after the run even though the probe took no shot.
  EXPECT_TRUE(std::filesystem::is_directory(shots));
}

// The sleep is longer than the test may run (120 s): only a clock that jumps
// lets it end, and then by exactly the time slept.
TEST_F(PocketRunTest, VirtualTimeSleepsWithoutWaiting) {
  ASSERT_EQ(Pocket("run --headless --virtual-time " + probe() + " sleep 600000"), 0);
  auto entries = pocket::journal::Read();
  // One entry is probe.start and the other probe.woke. Their times differ by exactly the 600000
  // given to Sleep.
  ASSERT_EQ(entries.size(), 2u);
  int64_t start = 0, woke = 0;
  ASSERT_TRUE(pocket::clock::Parse(entries[0].time, start));
  ASSERT_TRUE(pocket::clock::Parse(entries[1].time, woke));
  EXPECT_EQ(woke - start, 600000);
}

TEST_F(PocketRunTest, AFailedRunSaysWhyAndExitsNonZero) {
  std::ofstream(device() / "bad.script") << "tap 1\ntapp 2\n";
  const std::string shell = (device() / "shell.sh").string();
  std::ofstream(shell) << "#!/bin/sh\ntouch ran\n";
  std::filesystem::permissions(shell, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  auto notForDevice = [](const std::string& program) {
    return "pocket: run: " + program +
           " is not a program built for the device (it does not use the device's platform)\n";
  };
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"run NoSuchProgram", 1, "pocket: run: no program NoSuchProgram on the device\n"},
      {"run /bin/sh -c true", 1, notForDevice("/bin/sh")},
      {"run '" + shell + "'", 1, notForDevice(shell)},
      {"run --headless " + probe() + " kill", 1, "pocket: run_probe was killed by signal 9 (Killed)\n"},
      {"run --script '" + (device() / "bad.script").string() + "' " + probe(), 1,
       "pocket: " + (device() / "bad.script").string() +
           ":2: tapp: unknown step (steps: tap, tap-text, select, type, key, updown, answer, wait, shot, close)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(Pocket(c.args, nullptr, &err), c.code);
    // Exact equality, so standard error must hold this one line and nothing else.
    EXPECT_EQ(err, c.message);
  }
}

}  // namespace
