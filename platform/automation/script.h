// Scripts that drive a program as a user would, one step a line:
//   tap ID | tap-text "Caption" | select ID INDEX|"text" | type ID "text" |
//   key NAME | updown ID up|down | answer yes|no|ok|cancel | wait SECONDS |
//   shot FILE.png | close
// with '#' starting a comment. Parsed here; performed by the runner.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::automation {

enum class StepKind { kTap, kTapText, kSelect, kType, kKey, kUpDown, kAnswer, kWait, kShot, kClose };

struct Step {
  int line = 0;
  StepKind kind = StepKind::kTap;
  std::string source;  // the step as written, for messages
  int id = 0;          // control id; for answer the button's id (IDYES...)
  std::wstring text;   // caption, item text or typed text
  int index = -1;      // select by position; -1 selects by text
  std::string word;    // key name, or "up"/"down"
  int64_t ms = 0;      // wait
  std::string file;    // shot
};

struct Script {
  std::vector<Step> steps;
  int errorLine = 0;  // 0 when parsed
  std::string error;
};

Script ParseScript(std::string_view text);
// Reads and parses a file; a file that cannot be read is an error at line 0
// with errorLine -1.
Script LoadScript(const std::filesystem::path& file);

// The script language, for help texts: each step, what it does, the keys.
std::string ScriptLanguage();

// "FILE:LINE: message", the form of every script message; a message about a
// step starts with the step ("tap 4242: no visible control...").
std::string Where(const std::filesystem::path& file, int line, std::string_view message);

}  // namespace pocket::automation
