/*
 * Turns script text into Steps. ParseScript splits the text into numbered lines and passes each to
 * ParseLine. ParseLine tokenizes the line, looks up the step name in kSteps, checks the argument
 * count and converts each argument with ReadArg. The first bad line stops parsing: all steps are
 * dropped, and errorLine and error say where and why. kSteps also supplies the help text of
 * ScriptLanguage and the list of names used in error messages.
 */
#include "automation/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "automation/keys.h"
#include "kernel/input_file.h"
#include "kernel/text.h"

namespace pocket::automation {
namespace {

// What each argument of a step may be.
enum class Arg { kNone, kId, kText, kItem, kKey, kDirection, kAnswer, kSeconds, kFile };

// ParseLine reads only the first `wanted` slots of args, so kNone must come after any used slot.
struct StepSyntax {
  std::string_view name;
  StepKind kind;
  Arg args[2];
  std::string_view usage;
  std::string_view does;
};

// The lookup keeps the last matching name, so each name must be unique; the order here is the
// order of the help text and of StepNames.
constexpr StepSyntax kSteps[] = {
    {"tap", StepKind::kTap, {Arg::kId, Arg::kNone}, "tap ID", "taps the control with that id (or IDOK, IDCANCEL...)"},
    {"tap-text", StepKind::kTapText, {Arg::kText, Arg::kNone}, "tap-text \"Caption\"",
     "taps the button, tab, menu-bar button or menu entry with that caption"},
    {"select", StepKind::kSelect, {Arg::kId, Arg::kItem}, "select ID INDEX|\"text\"",
     "taps an entry of a list box, or drops a combo box and taps the entry"},
    {"type", StepKind::kType, {Arg::kId, Arg::kText}, "type ID \"text\"",
     "taps the field, empties it and types the text (\\n is Enter)"},
    {"key", StepKind::kKey, {Arg::kKey, Arg::kNone}, "key NAME", "presses a key"},
    {"updown", StepKind::kUpDown, {Arg::kId, Arg::kDirection}, "updown ID up|down", "taps an up-down's arrow"},
    {"answer", StepKind::kAnswer, {Arg::kAnswer, Arg::kNone}, "answer yes|no|ok|cancel",
     "taps that button of the window in front (ok: else the task bar's OK)"},
    {"wait", StepKind::kWait, {Arg::kSeconds, Arg::kNone}, "wait SECONDS", "lets the program run that long"},
    {"shot", StepKind::kShot, {Arg::kFile, Arg::kNone}, "shot FILE.png", "saves the screen (into --shots DIR)"},
    {"close", StepKind::kClose, {Arg::kNone, Arg::kNone}, "close",
     "closes the program's window in front, as the desktop window's close does"},
};

// Button identifiers a script may name instead of a number, and the answers.
struct NamedId {
  std::string_view name;
  int id;
};
// These are the standard Windows values of IDOK, IDCANCEL, IDYES and IDNO.
constexpr NamedId kButtonIds[] = {{"IDOK", 1}, {"IDCANCEL", 2}, {"IDYES", 6}, {"IDNO", 7}};
// The answers map to the same button ids, so "answer yes" stores 6 in step.id.
constexpr NamedId kAnswers[] = {{"ok", 1}, {"cancel", 2}, {"yes", 6}, {"no", 7}};

struct Token {
  std::string value;
  bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \" \\ \n \t); a '#'
// outside quotes ends the line; `end` is where the step's text ends.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, size_t& end, std::string& error) {
  // `end` marks the end of the last token, so a trailing comment or trailing blanks never become
  // part of the step's source.
  size_t i = 0;
  end = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", true};
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "missing closing quote";
          return false;
        }
        if (line[i] == '"') break;
        // An unknown escape keeps its character, so \q gives q; a backslash at the very end of the
        // line falls through and then hits the missing-quote error.
        if (line[i] == '\\' && i + 1 < line.size()) {
          char escaped = line[++i];
          token.value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else {
          token.value += line[i];
        }
      }
      // `end` moves past the closing quote, so the quote is part of the step's source.
      end = ++i;
      tokens.push_back(std::move(token));
    } else {
      // A word also ends at a quote, so tap-text"X" becomes the two tokens tap-text and "X".
      end = std::min(line.find_first_of(" \t\r#\"", i), line.size());
      tokens.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return true;
}

// "0x1F" gives 31 and "12" gives 12; "12a", "" and a bare "0x" fail because every digit must be
// used and at least one must exist.
bool ParseInteger(const std::string& word, int& value) {
  int base = 10;
  std::string_view digits = word;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

// Exact, case-sensitive match; the first matching entry wins.
bool FindNamed(const auto& table, std::string_view name, int& id) {
  for (const NamedId& entry : table)
    if (entry.name == name) {
      id = entry.id;
      return true;
    }
  return false;
}

// Reads one argument into the step, or says what was expected.
bool ReadArg(Arg arg, const Token& token, Step& step, std::string& error) {
  switch (arg) {
    case Arg::kNone:
      return true;
    case Arg::kId:
      // A number is tried before a name, and a quoted id is always refused.
      if (!token.quoted && (ParseInteger(token.value, step.id) || FindNamed(kButtonIds, token.value, step.id)))
        return true;
      error = "expected a control id, not '" + token.value + "'";
      return false;
    case Arg::kText:
      if (token.quoted) {
        step.text = text::FromUtf8(token.value);
        return true;
      }
      error = "expected a \"quoted text\", not '" + token.value + "'";
      return false;
    case Arg::kItem:
      if (token.quoted) {
        step.text = text::FromUtf8(token.value);
        return true;
      }
      // Quoted text selects by text and leaves index at -1; otherwise the item must be an integer
      // of 0 or more.
      if (ParseInteger(token.value, step.index) && step.index >= 0) return true;
      error = "expected an item index or \"text\", not '" + token.value + "'";
      return false;
    case Arg::kKey:
      if (!token.quoted && FindKey(token.value)) {
        step.word = token.value;
        return true;
      }
      error = "unknown key '" + token.value + "' (keys: " + std::string(KeyNames()) + ")";
      return false;
    case Arg::kDirection:
      if (!token.quoted && (token.value == "up" || token.value == "down")) {
        step.word = token.value;
        return true;
      }
      error = "expected up or down, not '" + token.value + "'";
      return false;
    case Arg::kAnswer:
      if (!token.quoted && FindNamed(kAnswers, token.value, step.id)) {
        step.word = token.value;
        return true;
      }
      error = "expected yes, no, ok or cancel, not '" + token.value + "'";
      return false;
    case Arg::kSeconds: {
      double seconds = -1;
      std::istringstream in(token.value);
      in >> seconds;
      // The whole token must be read: "1.5" gives 1500 ms and "0.0004" rounds to 0, while "2s",
      // "-1" and a quoted "3" fail.
      if (!token.quoted && in.eof() && !in.fail() && seconds >= 0 && seconds < 1e9) {
        step.ms = std::llround(seconds * 1000);
        return true;
      }
      error = "expected a number of seconds, not '" + token.value + "'";
      return false;
    }
    case Arg::kFile:
      // Only the suffix is checked, so a quoted name or ".png" alone is accepted.
      if (!token.value.empty() && token.value.ends_with(".png")) {
        step.file = token.value;
        return true;
      }
      error = "expected a file name ending in .png, not '" + token.value + "'";
      return false;
  }
  return false;
}

std::string StepNames() {
  std::string names;
  for (const StepSyntax& syntax : kSteps) names += (names.empty() ? "" : ", ") + std::string(syntax.name);
  return names;
}

// One line: no step (blank or comment), a step, or an error.
bool ParseLine(std::string_view line, std::vector<Step>& steps, std::string& error) {
  std::vector<Token> tokens;
  size_t end = 0;
  if (!Tokenize(line, tokens, end, error)) {
    // The error gets the first token as a prefix, normally the step's name.
    if (!tokens.empty()) error = tokens[0].value + ": " + error;
    return false;
  }
  if (tokens.empty()) return true;
  const StepSyntax* syntax = nullptr;
  for (const StepSyntax& candidate : kSteps)
    if (!tokens[0].quoted && candidate.name == tokens[0].value) syntax = &candidate;
  if (!syntax) {
    error = tokens[0].value + ": unknown step (steps: " + StepNames() + ")";
    return false;
  }
  size_t wanted = 0;
  for (Arg arg : syntax->args) wanted += arg != Arg::kNone;
  // Tokens after '#' were already dropped, so a comment after the arguments does not change the
  // count.
  if (tokens.size() - 1 != wanted) {
    error = std::string(syntax->name) + ": expected " + std::string(syntax->usage);
    return false;
  }
  Step step;
  step.kind = syntax->kind;
  for (size_t i = 0; i < wanted; ++i)
    if (!ReadArg(syntax->args[i], tokens[i + 1], step, error)) {
      error = std::string(syntax->name) + ": " + error;
      return false;
    }
  // The source runs from the first non-blank character to the end of the last token: "  tap 5  #
  // ok" gives "tap 5".
  size_t begin = line.find_first_not_of(" \t");
  step.source = std::string(line.substr(begin, end - begin));
  steps.push_back(std::move(step));
  return true;
}

}  // namespace

// Line numbers count blank and comment lines too. A '\r' before the newline is skipped as a blank
// by Tokenize, and a final line with no newline is still parsed.
Script ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    size_t before = script.steps.size();
    if (!ParseLine(line, script.steps, script.error)) {
      script.errorLine = number;
      script.steps.clear();
      return script;
    }
    // Only a line that added a step stamps its number on that step.
    if (script.steps.size() > before) script.steps.back().line = number;
  }
  return script;
}

// Read by pocket to check it and again by the program, so a file and not a
// pipe.
Script LoadScript(const std::filesystem::path& file) {
  // An errorLine of -1 marks a file that could not be read, so the message carries no line of its
  // own.
  std::string why;
  auto text = input::ReadBounded(file.string(), input::kScriptLimitBytes, input::Accept::kFilesOnly, why);
  if (!text) {
    Script script;
    script.errorLine = -1;
    script.error = "cannot read the script " + file.string() + ": " + why;
    return script;
  }
  return ParseScript(*text);
}

std::string ScriptLanguage() {
  std::string text =
      "Scripts: one step a line; '#' starts a comment. A step that cannot be done ends the run with\n"
      "FILE:LINE: STEP: WHY on standard error and exit code 1, as does a program that waits for input\n"
      "after the last step.\n";
  for (const StepSyntax& syntax : kSteps) {
    std::string usage(syntax.usage);
    // The usage column is padded to at least 28 characters, with at least two spaces after it:
    // "tap ID" (6) becomes 28 wide, while a 30-character usage becomes 32.
    usage.resize(std::max<size_t>(usage.size() + 2, 28), ' ');
    text += "  " + usage + std::string(syntax.does) + "\n";
  }
  text += "Keys: " + std::string(KeyNames()) + ".\n";
  return text;
}

// Where("a.txt", 3, "tap 9: why") gives "a.txt:3: tap 9: why".
std::string Where(const std::filesystem::path& file, int line, std::string_view message) {
  return file.string() + ":" + std::to_string(line) + ": " + std::string(message);
}

}  // namespace pocket::automation
