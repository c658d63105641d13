// The monitor's command line: which job each start does.
#include <gtest/gtest.h>

#include <string>

#include "monitor.h"
#include "monitor_fixture.h"

namespace pocket::testing {
namespace {

struct SplitCase {
  std::wstring line;
  std::wstring first;
  std::wstring second;
};

TEST(CommandLine, SplitsTheFirstTwoWordsAndCutsWhatTheBuffersCannotHold) {
  const std::wstring longWord = L"AppRunAfter" + std::wstring(289, L'x');
  const SplitCase cases[] = {
      {L"", L"", L""},
      {L"AppRunAfterSyncXYZ", L"AppRunAfterSyncXYZ", L""},
      {L"  AlarmNote   17  ", L"AlarmNote", L"17"},
      {L"AlarmNote 17 extra words", L"AlarmNote", L"17"},
      {L"AlarmNote", L"AlarmNote", L""},
      {longWord + L" 5", longWord.substr(0, WORD_CAPACITY - 1), L"5"},
      {L"a " + std::wstring(300, L'9'), L"a", std::wstring(WORD_CAPACITY - 1, L'9')},
  };
  for (const SplitCase& c : cases) {
    SplitCommandLine(c.line.c_str());
    EXPECT_EQ(FirstWord, c.first);
    EXPECT_EQ(SecondWord, c.second);
  }
}

// Which job ran shows in the journal: the scan lowers its priority, a note
// opens the alarm-note database's editor library; every start marks the
// monitor's notifications handled and exits 0.
struct StartCase {
  std::string arguments;
  bool scans;
};

using MonitorStart = MonitorTest;

TEST_F(MonitorStart, TheCommandLinePicksTheJob) {
  const StartCase cases[] = {
      {"", false},
      {"AppRunAfterSyncXYZ", true},
      {"AppRunAfter" + std::string(289, 'x'), true},
      {"apprunaftersync", false},
      {"AlarmNote", false},
      {"AlarmNote 17 more", false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    journal::Clear();
    EXPECT_EQ(RunMonitor(c.arguments), 0);
    EXPECT_EQ(Events("thread.priority").size(), c.scans ? 1u : 0u);
    EXPECT_EQ(Events("notify.handled").size(), 1u);
    EXPECT_TRUE(Events("light.set").empty());
  }
}

}  // namespace
}  // namespace pocket::testing
