// Dropping the requirement of the device password for private items: only a
// confirmed password drops it. The password is kept as a salted hash only,
// and neither the store, the journal nor the screen ever shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "page_run.h"
#include "kernel/password.h"
#include "kernel/text.h"
#include "process/programs.h"

namespace pocket::testing {
namespace {

constexpr const char* kPassword = "correct horse";
// The Globals page's box turned off, then Finish: the prompt's moment.
#define TURN_OFF "tap-text \"Globals\"\ntap 1007\ntap-text \"Finish\"\n"

class DevicePassword : public PageRun {
 protected:
  void SetPassword() {
    const std::filesystem::path input = device() / "password.txt";
    std::ofstream(input) << kPassword << "\n";
    ASSERT_EQ(Pocket("password set < '" + input.string() + "'"), 0);
    std::filesystem::remove(input);
  }

  // Every byte of the device's folder, the store's files included.
  std::string DeviceBytes() {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      all += std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    return all;
  }
};

struct PromptCase {
  const char* name;
  bool passwordSet;
  unsigned stored;  // RequirePassword before the run
  const char* script;
  const char* after;
};

const PromptCase kPromptCases[] = {
    {"BoxOnNeedsNoPrompt", false, 0, "tap-text \"Globals\"\ntap 1007\ntap-text \"Finish\"\n", "1"},
    {"BoxLeftOffStaysOff", false, 0, "tap-text \"Globals\"\ntap-text \"Finish\"\n", "0"},
    {"NoPasswordSetNeedsNoConfirmation", false, 1, TURN_OFF, "0"},
    {"Cancelled", true, 1, TURN_OFF "answer cancel\n", "1"},
    {"RightPassword", true, 1, TURN_OFF "type 102 \"correct horse\"\nanswer ok\n", "0"},
    {"WrongPasswordThenCancel", true, 1, TURN_OFF "type 102 \"wrong\"\nanswer ok\nanswer ok\nanswer cancel\n", "1"},
    {"WrongPasswordThenTheRightOne", true, 1,
     TURN_OFF "type 102 \"Correct Horse\"\nanswer ok\nanswer ok\ntype 102 \"correct horse\"\nanswer ok\n", "0"},
    {"PageNeverOpenedKeepsTheRequirement", true, 1, "tap-text \"Finish\"\n", "1"},
};

class PasswordPrompt : public DevicePassword, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PasswordPrompt, OnlyAConfirmedPasswordDropsTheRequirement) {
  const PromptCase& c = GetParam();
  if (c.passwordSet) SetPassword();
  const std::string seed = PREFS "RequirePassword --dword " + std::to_string(c.stored);
  std::string err;
  ASSERT_EQ(Run({c.name, {seed.c_str()}, c.script, {}}, &err), 0) << err;
  CheckStored({{PREFS "RequirePassword", c.after}});
}

INSTANTIATE_TEST_SUITE_P(Globals, PasswordPrompt, ::testing::ValuesIn(kPromptCases), CaseName());

TEST_F(DevicePassword, AWrongPasswordGetsThePlatformsMessage) {
  SetPassword();
  ASSERT_EQ(Run({"", {PREFS "RequirePassword --dword 1"},
                 TURN_OFF "type 102 \"wrong\"\nanswer ok\nanswer ok\nanswer cancel\n", {}}),
            0);
  std::string journal;
  ASSERT_EQ(Pocket("journal --json", &journal), 0);
  EXPECT_NE(journal.find("\"text\":\"The password is not correct. Please try again.\""), std::string::npos) << journal;
}

TEST_F(DevicePassword, AMissingLibraryConfirmsNothing) {
  SetPassword();
  ASSERT_TRUE(process::Install(L"\\Windows\\cplmain.cpl", device() / "missing" / "cplmain.so"));
  ASSERT_EQ(Run({"", {PREFS "RequirePassword --dword 1"}, TURN_OFF, {}}), 0);
  CheckStored({{PREFS "RequirePassword", "1"}});
}

// Typed, checked and confirmed: the password is nowhere on the device, the
// journal and the screenshots included, only its hash.
TEST_F(DevicePassword, IsNeverKeptInTheClear) {
  SetPassword();
  ASSERT_EQ(Run({"", {PREFS "RequirePassword --dword 1"},
                 TURN_OFF "type 102 \"correct horse\"\nshot prompt.png\nanswer ok\n", {}}),
            0);
  CheckStored({{PREFS "RequirePassword", "0"}});
  std::string journal;
  ASSERT_EQ(Pocket("journal --json", &journal), 0);
  EXPECT_EQ(journal.find(kPassword), std::string::npos);
  EXPECT_EQ(DeviceBytes().find(kPassword), std::string::npos);
  EXPECT_NE(DeviceBytes().find("$argon2id$"), std::string::npos) << "the salted hash is stored";
}

TEST_F(DevicePassword, PocketNeverTakesItFromTheCommandLine) {
  std::string err;
  EXPECT_EQ(Pocket("password set secret < /dev/null", nullptr, &err), 2);
  SetPassword();
  EXPECT_EQ(Pocket("password clear"), 0);
  // Cleared: there is nothing left to confirm.
  ASSERT_EQ(Run({"", {PREFS "RequirePassword --dword 1"}, TURN_OFF, {}}), 0);
  CheckStored({{PREFS "RequirePassword", "0"}});
}

// Standard input is read up to what a password can be, and a refusal says
// what was wrong; the password set before stays.
TEST_F(DevicePassword, PasswordInputIsBoundedAndARefusalSaysWhy) {
  SetPassword();
  auto file = [this](const std::string& name, const std::string& text) {
    std::ofstream(device() / name) << text;
    return (device() / name).string();
  };
  const std::string tooLong = "pocket: the password is longer than 63 characters\n";
  struct Case {
    std::string input;
    std::string says;
  };
  const Case cases[] = {
      {"/dev/null", "pocket: no password on standard input (its first line is the password)\n"},
      {"/dev/zero", tooLong},
      {file("empty-line", "\n"), "pocket: the password is empty\n"},
      {file("64", std::string(64, 'x') + "\n"), tooLong},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Pocket("password set < '" + c.input + "'", nullptr, &err), 2) << c.input;
    EXPECT_EQ(err, c.says) << c.input;
  }
  EXPECT_TRUE(password::Matches(text::FromUtf8(kPassword)));
  EXPECT_EQ(Pocket("password set < '" + file("63", std::string(63, 'x')) + "'"), 0);
  EXPECT_TRUE(password::Matches(std::wstring(63, L'x')));
}

}  // namespace
}  // namespace pocket::testing
