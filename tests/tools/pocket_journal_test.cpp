// `pocket journal`: reading picks (the last N, a program, a kind of event)
// and never changes the journal; trimming and clearing are verbs of their own;
// --follow prints what comes after it started.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/journal.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using nlohmann::json;

class PocketJournalTest : public testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    journal::Clear();
    journal::Record("probe.one", {{"n", 1}});
    journal::Record("probe.two", {{"n", 2}});
    journal::Record("other.thing", {{"n", 3}});
    journal::Record("probe.one", {{"n", 4}});
  }

  // The `n` of each entry `pocket journal --json OPTIONS` prints.
  std::vector<int> Numbers(const std::string& options) {
    std::string out;
    EXPECT_EQ(Pocket("journal --json " + options, &out), 0) << options;
    std::vector<int> numbers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) numbers.push_back(json::parse(line).value("n", 0));
    return numbers;
  }
};

TEST_F(PocketJournalTest, ReadingPicksAndChangesNothing) {
  const std::string self = journal::ProgramName();
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"", {1, 2, 3, 4}},
      {"-n 2", {3, 4}},
      {"-n 0", {}},
      {"--event probe.one", {1, 4}},
      {"--event probe", {1, 2, 4}},
      {"--event pro", {}},
      {"--event probe.two --event other", {2, 3}},
      {"--program " + self, {1, 2, 3, 4}},
      {"--program Nobody.exe", {}},
      {"--event probe -n 1", {4}},
  };
  for (const auto& [options, numbers] : cases) EXPECT_EQ(Numbers(options), numbers) << options;
  EXPECT_EQ(Numbers(""), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PocketJournalTest, TrimKeepsTheNewestAndClearEmpties) {
  ASSERT_EQ(Pocket("journal trim --keep 2"), 0);
  EXPECT_EQ(Numbers(""), (std::vector<int>{3, 4}));
  std::string out;
  ASSERT_EQ(Pocket("journal", &out), 0);
  EXPECT_TRUE(out.starts_with("(2 older entries dropped: the journal keeps the newest 2)\n")) << out;
  EXPECT_EQ(Pocket("journal trim --keep 0"), 2);
  EXPECT_EQ(Pocket("journal trim"), 2);
  ASSERT_EQ(Pocket("journal clear"), 0);
  EXPECT_EQ(Numbers(""), std::vector<int>{});
}

TEST_F(PocketJournalTest, FollowPrintsTheLastEntriesAndThenNewOnes) {
  const std::filesystem::path out = device() / "follow.out";
  const pid_t follower = fork();
  if (follower == 0) {
    std::freopen(out.c_str(), "w", stdout);
    execl(testing::BinaryPath("pocket").c_str(), "pocket", "--device", device().c_str(), "journal", "-f", "-n", "1",
          "--json", "--event", "probe", nullptr);
    _exit(127);
  }
  auto printed = [&] {
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto waitFor = [&](const std::string& text) {
    for (int round = 0; round < 600 && printed().find(text) == std::string::npos; ++round)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return printed();
  };
  EXPECT_NE(waitFor("\"n\":4").find("\"n\":4"), std::string::npos);
  journal::Record("other.thing", {{"n", 5}});
  journal::Record("probe.two", {{"n", 6}});
  const std::string text = waitFor("\"n\":6");
  kill(follower, SIGINT);
  int status = 0;
  waitpid(follower, &status, 0);
  std::vector<int> numbers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) numbers.push_back(json::parse(line).value("n", 0));
  EXPECT_EQ(numbers, (std::vector<int>{4, 6}));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace pocket
