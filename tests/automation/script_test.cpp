/*
 * Checks ParseScript, which turns the text of an automation script into numbered steps or a single
 * error, and ScriptLanguage, the help text for script authors. Each step keeps its 1-based line,
 * its kind, its arguments and its source text without the comment. An error sets errorLine and
 * error and leaves no steps at all.
 */
#include "automation/script.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using pocket::automation::ParseScript;
using pocket::automation::Script;
using pocket::automation::StepKind;

TEST(ScriptTest, ReadsEveryKindOfStep) {
  // Comments and blank lines count towards line numbers but make no steps.
  Script script = ParseScript(
      "# a comment\n"
      "tap 1001\n"
      "\n"
      "  tap-text \"Menu \\\"A\\\"\"   # trailing comment\n"
      "select 0x3F2 2\n"
      "select 1010 \"Grün\"\n"
      "type 1003 \"a # b\"\n"
      "key ctrl+q\n"
      "updown 1004 down\n"
      "answer yes\n"
      "tap IDCANCEL\n"
      "wait 1.5\n"
      "shot out/demo.png\n"
      "close\n");
  ASSERT_EQ(script.errorLine, 0) << script.error;
  struct Expected {
    int line;
    StepKind kind;
    int id;
    std::wstring text;
    int index;
    std::string word;
    int64_t ms;
    std::string file;
    std::string source;
  };
  // Ids may be hex, so 0x3F2 is 1010, or a dialog constant, so IDCANCEL is 2; answer yes stores
  // the IDYES value 6 in id. A select by index has no text, and a select by text has index -1.
  // wait converts seconds to milliseconds, so 1.5 becomes 1500. A '#' inside quotes is text while
  // one outside starts a comment, and source drops the comment and the surrounding spaces.
  const Expected expected[] = {
      {2, StepKind::kTap, 1001, L"", -1, "", 0, "", "tap 1001"},
      {4, StepKind::kTapText, 0, L"Menu \"A\"", -1, "", 0, "", "tap-text \"Menu \\\"A\\\"\""},
      {5, StepKind::kSelect, 1010, L"", 2, "", 0, "", "select 0x3F2 2"},
      {6, StepKind::kSelect, 1010, L"Grün", -1, "", 0, "", "select 1010 \"Grün\""},
      {7, StepKind::kType, 1003, L"a # b", -1, "", 0, "", "type 1003 \"a # b\""},
      {8, StepKind::kKey, 0, L"", -1, "ctrl+q", 0, "", "key ctrl+q"},
      {9, StepKind::kUpDown, 1004, L"", -1, "down", 0, "", "updown 1004 down"},
      {10, StepKind::kAnswer, 6, L"", -1, "yes", 0, "", "answer yes"},
      {11, StepKind::kTap, 2, L"", -1, "", 0, "", "tap IDCANCEL"},
      {12, StepKind::kWait, 0, L"", -1, "", 1500, "", "wait 1.5"},
      {13, StepKind::kShot, 0, L"", -1, "", 0, "out/demo.png", "shot out/demo.png"},
      {14, StepKind::kClose, 0, L"", -1, "", 0, "", "close"},
  };
  ASSERT_EQ(script.steps.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& step = script.steps[i];
    const Expected& want = expected[i];
    SCOPED_TRACE(want.source);
    EXPECT_EQ(step.line, want.line);
    EXPECT_EQ(step.kind, want.kind);
    EXPECT_EQ(step.id, want.id);
    EXPECT_EQ(step.text, want.text);
    EXPECT_EQ(step.index, want.index);
    EXPECT_EQ(step.word, want.word);
    EXPECT_EQ(step.ms, want.ms);
    EXPECT_EQ(step.file, want.file);
    EXPECT_EQ(step.source, want.source);
  }
}

TEST(ScriptTest, AnErrorNamesItsLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    const char* error;
  };
  // An extra argument gives the same usage message as a missing one, and a negative index or wait
  // is refused like any other non-number.
  const Case cases[] = {
      {"tap 1\ntapp 2\n", 2,
       "tapp: unknown step (steps: tap, tap-text, select, type, key, updown, answer, wait, shot, close)"},
      {"tap\n", 1, "tap: expected tap ID"},
      {"tap 1 2\n", 1, "tap: expected tap ID"},
      {"tap abc\n", 1, "tap: expected a control id, not 'abc'"},
      {"\n\ntap-text OK\n", 3, "tap-text: expected a \"quoted text\", not 'OK'"},
      {"type 5 \"open\n", 1, "type: missing closing quote"},
      {"select 5 -1\n", 1, "select: expected an item index or \"text\", not '-1'"},
      {"key f1\n", 1,
       "key: unknown key 'f1' (keys: up, down, left, right, enter, escape, tab, space, backspace, ctrl+q)"},
      {"updown 3 sideways\n", 1, "updown: expected up or down, not 'sideways'"},
      {"answer maybe\n", 1, "answer: expected yes, no, ok or cancel, not 'maybe'"},
      {"wait soon\n", 1, "wait: expected a number of seconds, not 'soon'"},
      {"wait -1\n", 1, "wait: expected a number of seconds, not '-1'"},
      {"shot screen.bmp\n", 1, "shot: expected a file name ending in .png, not 'screen.bmp'"},
      {"close now\n", 1, "close: expected close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script = ParseScript(c.text);
    EXPECT_EQ(script.errorLine, c.line);
    EXPECT_EQ(script.error, c.error);
    // One bad line discards the steps parsed before it too.
    EXPECT_TRUE(script.steps.empty());
  }
}

// The language text is what a script's author reads: every step and key it
// names is one the parser takes, and it names every kind of step there is.
TEST(ScriptTest, TheLanguageTextNamesWhatTheParserTakes) {
  // Step entries are the lines indented by two spaces, whose first word is the step name; a line
  // starting "Keys: " lists key names separated by commas.
  std::istringstream language(pocket::automation::ScriptLanguage());
  std::set<std::string> steps;
  int keys = 0;
  for (std::string line; std::getline(language, line);) {
    if (line.rfind("  ", 0) == 0) {
      const std::string step = line.substr(2, line.find(' ', 2) - 2);
      // The bare name may fail for lack of arguments, but never as an unknown step.
      EXPECT_EQ(ParseScript(step + "\n").error.find("unknown step"), std::string::npos) << step;
      steps.insert(step);
    } else if (line.rfind("Keys: ", 0) == 0) {
      // Skips the "Keys: " prefix and the line's last character. Each comma-separated name, with
      // leading spaces removed, must parse as a key step without error.
      std::istringstream names(line.substr(6, line.size() - 7));
      for (std::string name; std::getline(names >> std::ws, name, ',');) {
        ++keys;
        const Script script = ParseScript("key " + name + "\n");
        EXPECT_EQ(script.errorLine, 0) << name << ": " << script.error;
      }
    }
  }
  // The set must equal all ten step kinds named in the parser's unknown-step message, so the help
  // text cannot leave one out.
  EXPECT_EQ(steps, (std::set<std::string>{"tap", "tap-text", "select", "type", "key", "updown", "answer", "wait",
                                          "shot", "close"}));
  EXPECT_GT(keys, 0);
}

}  // namespace
